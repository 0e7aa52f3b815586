/*
 * Decides each frame whether the round is over. It first handles time up and the delay after the
 * last player's death, then checks whether a single team is left. If so, roundTimer leaves its
 * resting value of 100, which also halts sudden death and the bomb rain, and runs down whenever
 * the board is quiet. At 0 the round is credited, the victory counts rise and the results are
 * copied for the screens that follow.
 */
#include "round_end.h"

#include "engine_memory.h"
#include "player_slots.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kNoWinnerPending = 100;
constexpr uint8_t kSkynet = 4;

bool alive(uint32_t slot) { return get(playerState, slot) == kAlive; }
bool time_is_up() { return get(suddenDeathDigits, 0) == '9' && get(suddenDeathDigits, 1) == '9'; }
uint8_t round_lost_phase() { return get(playerCount) == 1 ? kPhaseBackToMenu : kPhaseDraw; }

// Changes remote from 1 to 2 on bombs whose owner matches a slot's bomb record offset. It is
// called on every frame with one team left, so bombs laid during the countdown are caught too.
void release_all_remote_bombs() {
  for (uint32_t bomb = 0; bomb < kBombSlots; ++bomb) {
    uint32_t at = bombTable.offset + bomb * kBombInfoSize;
    if (peek<uint16_t>(at + bomb_info::remote) != 1) continue;
    uint32_t owner = peek<uint32_t>(at + bomb_info::owner);
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
      if (owner == get(bombRecordOffset, slot)) poke<uint16_t>(at + bomb_info::remote, 2);
    }
  }
}

bool board_busy() {
  for (uint32_t cell = 0; cell < kBoardLayerSize; ++cell) {
    uint8_t item = get(itemGrid, cell);
    // The bomb rain, for one, writes item 1 on the cell of a dropped bomb, so such a bomb holds up
    // the countdown.
    if (item >= 1 && item <= 53) return true;
  }
  return false;
}

// Slot k's results: counts, the winner's four frames and size, the names.
void take_results(bool credited, uint32_t winner) {
  // Eight victory counts go first, and winnerSlot follows as the ninth word. The caller must have
  // raised the counts already.
  copy_bytes(resultsVictories.offset, victoryCount.offset, 8 * 4);
  set(resultsVictories, 8, get(winnerSlot));
  if (credited) {
    uint32_t set_table = get(playerSpriteSet, winner);
    for (uint32_t frame = 0; frame < 4; ++frame) {
      // Each frame address is the winner's sprite base plus a 16-bit offset read from its sprite
      // set.
      poke<uint32_t>(resultsSnapshot.offset + 4 * frame,
                     get(spriteBase, winner) + peek<uint16_t>(uint64_t{set_table} + 2 * frame));
    }
    set(resultsSnapshot, 16, get(spriteWidth, winner) & 0xFF);
    set(resultsSnapshot, 17, get(spriteRows, winner) & 0xFF);
  }
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    // The storage of blockDrawList is borrowed for the eight name words; clear_round_state wipes
    // it at the next round set-up.
    poke<uint32_t>(blockDrawList.offset + 4 * slot, peek<uint32_t>(uint64_t{playerNames.offset} + get(controlCode, slot)));
  }
}

void credit_round(uint32_t team, bool team_seen) {
  set(gamePhase, kPhaseRoundWon);
  bool credited = false;
  uint32_t winner = 0;
  // The winner is the first slot of the team, even if that slot is dead and a later team mate
  // survived. With team_seen false nobody is credited.
  for (uint32_t slot = 0; team_seen && slot < kSlotCount; ++slot) {
    if (get(playerTeam, slot) == team) {
      credited = true;
      winner = slot;
      break;
    }
  }
  // Stored as a byte offset into tables of 32-bit words: slot 3 gives 12.
  if (credited) set(winnerSlot, 4 * winner);
  if (get(playerCount) == 1) {
    set(gamePhase, kPhaseNextRound);
  } else if (credited) {
    set(victoryCount, winner, get(victoryCount, winner) + 1);
    // In this mode the team mates among the player slots also get the victory, not just the first
    // slot.
    if (get(teamModeSetting) == kSkynet) {
      for (uint32_t slot = 0; slot < playerSlotCount(); ++slot) {
        if (slot != winner && get(playerTeam, slot) == team) set(victoryCount, slot, get(victoryCount, slot) + 1);
      }
    }
  }
  take_results(credited, winner);
}

}  // namespace

void roundEndCheck() {
  bool anybody_alive = false;
  for (uint32_t slot = 0; slot < playerSlotCount(); ++slot) anybody_alive |= alive(slot);
  if (time_is_up()) {
    set(gamePhase, round_lost_phase());
  } else if (!anybody_alive) {
    // The delay starts at 100, so the round is lost on the 100th frame without a living player.
    uint32_t delay = get(noSurvivorDelay) - 1;
    set(noSurvivorDelay, delay);
    if (delay == 0) set(gamePhase, round_lost_phase());
  }

  uint32_t teams = 0;
  uint32_t team = 0;
  bool team_seen = false;
  for (uint32_t slot = 0; slot < playerSlotCount(); ++slot) {
    if (!alive(slot)) continue;
    uint32_t slot_team = get(playerTeam, slot);
    // Counts changes of team between neighbouring living slots, not distinct teams: teams 1, 2, 1
    // give 3. Only the result 1 matters, and it comes up exactly when all living players share a
    // team.
    if (!team_seen || slot_team != team) ++teams;
    team = slot_team;
    team_seen = true;
  }
  if (get(playerCount) == 1) {
    teams = 0;
    // A one-player game counts living slots, monsters included, so a living player wins only once
    // all monsters are gone.
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) teams += alive(slot);
  }
  if (teams != 1) return;

  release_all_remote_bombs();
  // Marks the winner as pending at once, even if the busy board below still holds the countdown.
  if (get(roundTimer) == kNoWinnerPending) set(roundTimer, kNoWinnerPending - 1);
  if (board_busy()) return;
  // Arenas flagged in this table hold the countdown until no apocalypse counter is left running.
  if (get(waitApocalypseEnd, get(arenaNumber) - 1u) == 1 && get(apocalypseActive) == 1) return;
  // The first frame goes from 100 to 99 and on to 98, so the credit comes on the 99th frame that
  // is not held up.
  uint32_t countdown = get(roundTimer) - 1;
  set(roundTimer, countdown);
  if (countdown != 0) return;
  credit_round(team, team_seen);
}

}  // namespace blastra
