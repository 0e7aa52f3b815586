// Accessors about the game as a whole, the front end's writers, and the
// three accessors that keep state of their own.
#include <ctime>

#include "accessors.h"
#include "engine_memory.h"
#include "player_slots.h"

namespace blastra {
namespace {

using namespace layout;

// A roundTimer below this bound means a round is about to be won. nbBombsLeft tests the same bound
// with a literal 100, so the two have to change together.
constexpr uint32_t kNoWinnerPending = 100;
// draw_pause_sign uses the state as a byte offset that starts at 4, so this value selects the
// first entry of pauseAnimationTable.
constexpr uint8_t kPausedState = 4;

// Decision traces of the computer players: none in this core.
constexpr uint32_t kTraceMask = 0;
constexpr uint32_t kTracesOn = 1u << 9;

LocalDate system_local_date() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // Month 0 never equals 12, so isXmasPeriod answers 0 when the conversion fails.
  if (localtime_r(&now, &local) == nullptr) return {0, 0};
  // tm_mon counts from 0, so December arrives as 11 and leaves as 12; tm_mday already counts from
  // 1.
  return {local.tm_mon + 1, local.tm_mday};
}

LocalDateSource date_source = system_local_date;
int disease_count = 0;
bool unpause_latch_started = false;
bool unpause_latch = false;
// -1 means not asked yet; afterwards it holds the cached 0 or 1.
int xmas_answer = -1;

bool is_human(uint32_t slot) { return !isAIActiveForPlayer(static_cast<int>(slot)); }

}  // namespace

int numberOfPlayers() { return static_cast<int>(get(playerCount)); }
int inTheMenu() { return get(gameMode) == kGameModeMenu; }
int isGameActive() { return get(gameMode) == kGameModeRunning && get(gamePhase) == kPhaseRunning; }
int isAboutToWin() { return isGameActive() && get(roundTimer) < kNoWinnerPending; }
int isDrawGame() { return get(gamePhase) == kPhaseDraw; }
int won() { return get(gamePhase) == kPhaseRoundWon; }
int replay() { return get(replayMode) != kReplayModeOff; }
int level() { return replay() || inTheMenu() ? -1 : static_cast<int>(get(levelIndex)); }
int teamMode() { return get(teamModeSetting); }
// The mask drops the two top bits, which draw_clock reads as display flags. What remains is one
// digit per four bits, so 0x4002 counts as 2 and gives 1.
int isApocalypseSoon() { return isGameActive() && (get(timeLeft) & 0x3FFF) < 3; }
int isInTheApocalypse() { return get(apocalypseActive) == 1; }
int isGamePaused() { return get(pauseState) != 0 && isGameActive(); }

int someHumanPlayersAlive() {
  for (uint32_t i = 0; i < playerSlotCount(); ++i) {
    if (is_human(i) && get(playerState, i) == kAlive) return 1;
  }
  return 0;
}

// A slot that is neither kAlive nor kDead, such as a dying one, counts here but not in
// someHumanPlayersAlive.
int someHumanPlayersNotDead() {
  for (uint32_t i = 0; i < playerSlotCount(); ++i) {
    if (is_human(i) && get(playerState, i) != kDead) return 1;
  }
  return 0;
}

// The remainder keeps the shift below the 32-bit width, since a larger shift is undefined.
int debugTracesPlayer(int p) { return (kTraceMask >> (static_cast<uint32_t>(p) % 32)) & 1; }
int tracesDecisions(int p) { return (kTraceMask & kTracesOn) != 0 && debugTracesPlayer(p); }

void chooseLevel(int n) { set(levelIndex, static_cast<uint32_t>(n)); }
void setTeamMode(int n) { set(teamModeSetting, static_cast<uint8_t>(n)); }
void setFrameNumber(int n) { set(frameNumber, static_cast<uint32_t>(n)); }
void pressESC() { set(escapeFlag, 1); }

void pauseGameButton() {
  // During a replay the button ends up doing what pressESC does, and the pause state stays
  // untouched.
  if (replay()) {
    set(escapeFlag, 1);
    return;
  }
  set(pauseState, get(pauseState) == 0 ? kPausedState : 0);
}

int victories(int p) {
  uint32_t slot = static_cast<uint32_t>(p);
  switch (get(teamModeSetting)) {
    case 0:
    case 4: return static_cast<int>(get(victoryCount, slot));
    // Slots pair up as 0-1, 2-3 and so on, and the even slot holds the pair's count: slot 5 reads
    // entry 4.
    case 1: return static_cast<int>(get(victoryCount, slot & ~1u));
    // Even slots share entry 0 and odd slots entry 1, so slot 5 reads entry 1.
    case 2: return static_cast<int>(get(victoryCount, slot % 2));
    default: return 0;
  }
}

// Weighs the lives left on p's side against those of all other slots. One extra life on p's side
// (own 2) against a single rival on its last life (foreign 1) gives 1; if that rival is
// invincible, foreign becomes 2 and the answer is 0.
int isSuicideOK(int p) {
  uint32_t count = playerSlotCount();
  uint32_t slot = static_cast<uint32_t>(p);
  uint32_t own_bit = slot < get(playerCount) ? 1u << (get(playerTeam, slot) % 32) : 256u;
  uint32_t own = 0;
  uint32_t foreign = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t weight = get(playerState, i) == kAlive ? get(extraLives, i) + 1 : 0;
    // Invincibility counts as one more life, even for a slot that is not alive.
    if (get(invincibilityTimer, i) != 0) ++weight;
    if ((1u << (get(playerTeam, i) % 32)) == own_bit) {
      own += weight;
    } else {
      foreign += weight;
    }
  }
  return own > 1 && foreign == 1;
}

int playerGotDisease() {
  int count = 0;
  for (uint32_t i = 0; i < playerSlotCount(); ++i) {
    if (get(playerState, i) == kAlive && get(playerDisease, i * 2) != 0) ++count;
  }
  bool rose = count > disease_count;
  // Stored when the count falls too, so a later rise is measured from the lower value: counts 2,
  // 1, 2 answer 1 on the last call.
  disease_count = count;
  return rose;
}

// Remembers a seen pause until the first call that finds none. Calls that find paused, paused,
// running, running answer 0, 0, 1, 0, so a second caller in the same frame would miss the event.
int isGameUnPaused() {
  bool paused = isGamePaused();
  if (!unpause_latch_started) {
    unpause_latch_started = true;
    unpause_latch = paused;
  }
  if (paused) {
    unpause_latch = true;
    return 0;
  }
  bool answer = unpause_latch;
  unpause_latch = false;
  return answer;
}

int isXmasPeriod() {
  if (xmas_answer < 0) {
    LocalDate today = date_source();
    xmas_answer = today.month == 12 && today.day >= 20 && today.day <= 31;
  }
  return xmas_answer;
}

// A cached answer survives the change: the new source is read only if isXmasPeriod has not
// answered since loading or since accessors_reset. Null restores the system clock.
void setLocalDateSource(LocalDateSource source) {
  date_source = source != nullptr ? source : system_local_date;
}

// Leaves date_source alone, so an installed source serves the next isXmasPeriod call.
void accessors_reset() {
  disease_count = 0;
  unpause_latch_started = false;
  unpause_latch = false;
  xmas_answer = -1;
}

}  // namespace blastra
