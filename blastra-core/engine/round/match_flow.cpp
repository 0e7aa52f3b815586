// Match flow: the game start and the game frame with its screens between
// rounds (draw, round won, match won).
#include "match_flow.h"

#include "backgrounds.h"
#include "demo_playback.h"
#include "engine_memory.h"
#include "key_tables.h"
#include "results_screens.h"
#include "round_drawing.h"
#include "running_round.h"
#include "sound_events.h"

namespace blastra {
namespace {

using namespace layout;

// Compared with ==, which works because a victory count rises by one per round and gameStart
// clears it.
constexpr uint32_t kVictoriesToWin = 5;

// Sudden death counts from "30" through "00" and then wraps to "99", so 99 means time up and not a
// high count.
bool time_is_up() { return get(suddenDeathDigits, 0) == '9' && get(suddenDeathDigits, 1) == '9'; }

// Counts `timer` down; at 0 the screen ends with `next`.
void count_down(Var<uint32_t> timer, uint8_t next) {
  // The timer is unsigned and must be at least 1 on entry; 0 would wrap to a huge count.
  uint32_t left = get(timer) - 1;
  set(timer, left);
  if (left == 0) set(gamePhase, next);
}

void draw_screen() {
  // 500 is the value roundSetup stores, so this holds on the first frame of the screen only.
  if (get(drawScreenTimer) == 500) set(screenFlag, 1);
  drawBackgroundStep();
  count_down(drawScreenTimer, kPhaseNextRound);
  uint32_t left = get(drawScreenTimer);
  // Starting from 500, a key works from the 50th frame (450 left), or from the 100th (400 left)
  // when the draw came from time running out.
  bool skippable = (left < 451 && !time_is_up()) || left < 401;
  if (skippable && anyKeyPressed()) set(gamePhase, kPhaseNextRound);
}

void match_won_screen() {
  if (get(matchWonTimer) == 1200) set(screenFlag, 1);
  matchWonBackgroundStep();
  set(resultsAnim, get(resultsAnim) + 1);
  drawWinners();
  count_down(matchWonTimer, kPhaseBackToMenu);
  // With 1200 at the start, a key works from the 60th frame on, when 1140 is left.
  if (get(matchWonTimer) < 1141 && anyKeyPressed()) set(gamePhase, kPhaseBackToMenu);
}

void round_won_screen() {
  if (get(wonScreenTimer) == 1200) set(screenFlag, 1);
  drawMedalTable();
  set(resultsAnim, get(resultsAnim) + 1);
  // The copy must come before the clear, and both before the beat below, whose sound then lands in
  // the emptied ring.
  copy_bytes(soundRingCopy.offset, soundRing.offset, soundRing.size);
  clear_area(soundRing);
  // A 64-frame cycle: medalBlink goes on at 32 and off again, with a sound, at 0.
  uint32_t beat = get(frameNumber) & 63;
  if (beat == 32) set(medalBlink, 1);
  if (beat == 0) {
    postSound(3, kCentrePan, 35);
    set(medalBlink, 0);
  }
  count_down(wonScreenTimer, kPhaseNextRound);
  if (get(wonScreenTimer) < 1111 && anyKeyPressed()) set(gamePhase, kPhaseNextRound);
  // Go on only in the frame in which the countdown or a key ended the screen.
  if (get(gamePhase) != kPhaseNextRound) return;
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    if (get(victoryCount, slot) == kVictoriesToWin) {
      set(gamePhase, kPhaseMatchWon);
      // Runs the next screen at once, so its timer already drops from 1200 to 1199 in this frame.
      match_won_screen();
      return;
    }
  }
}

void running_round() {
  runningRoundStep();
  // The step may have ended the round. A won round shows its screen in this same frame, while the
  // other new phases leave without drawing the arena.
  if (get(gamePhase) == kPhaseRoundWon) {
    round_won_screen();
    return;
  }
  if (get(replayMode) == kReplayModePlaying) demoKeyPlayback();
  if (get(gamePhase) != kPhaseRunning) return;
  arenaBackgroundStep();
  drawRound();
}

}  // namespace

void gameStart() {
  uint32_t players = get(playerCount);
  set(pauseState, 0);
  set(pauseRequest, 0);
  set(pauseDebounce, 50);
  set(playerSlotLimit, 4 * players);
  set(monsterCount, kSlotCount - players);
  // Victories are cleared here and not in roundSetup, because they must last from round to round.
  fill_bytes(victoryCount.offset, 0, 4 * kSlotCount);
}

void gameFrame() {
  switch (get(gamePhase)) {
    case kPhaseDraw: draw_screen(); break;
    case kPhaseRunning: running_round(); break;
    case kPhaseMatchWon: match_won_screen(); break;
    case kPhaseRoundWon: round_won_screen(); break;
    // The phases for the next round and for the return to the menu have no step here.
    default: break;
  }
}

}  // namespace blastra
