// The running round's frame: the fixed order of its steps, and the steps of
// its own: input decoding, the presence grid, the pause and the jump-bonus
// requests.
#include "running_round.h"

#include "board_passes.h"
#include "bombs.h"
#include "diseases.h"
#include "engine_memory.h"
#include "jumps.h"
#include "monsters.h"
#include "player_slots.h"
#include "players.h"
#include "round_clock.h"
#include "round_end.h"
#include "slot_cell.h"
#include "sprite_records.h"

namespace blastra {
namespace {

using namespace layout;

// With several players bombsForbidden starts at 120, so requests wait until it has dropped to 110.
// With one player it starts at 0 and they are handled at once.
constexpr uint32_t kJumpRequestsFrom = 111;
constexpr uint32_t kPauseDebounce = 15;
// Marks the end of pauseAnimationTable.
constexpr uint32_t kPauseEnd = 666;
enum Key : uint32_t { up = 0, right = 1, left = 2, down = 3, bomb = 4, remote = 5, jump = 6 };

// Request 1 gives the jump bonus with its counter at 64, and request 2 takes it away. Any request
// is used up after one pass.
void jump_requests() {
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    uint32_t request = get(jumpRequest, slot);
    if (request == 1) {
      set(jumpBonus, slot, 1);
      set(jumpCounter, slot, 64);
      set(jumpState, slot, 1);
    } else if (request == 2) {
      set(jumpBonus, slot, 0);
      set(jumpCounter, slot, 0);
      set(jumpState, slot, 0);
    }
    set(jumpRequest, slot, 0);
  }
}

// pauseState is 0 while the round runs and a multiple of 4 while paused, with state / 4 as the
// animation entry. At the end mark it returns to 4, since 0 would end the pause.
void pause_step() {
  uint8_t state = get(pauseState);
  if (state != 0 && (get(frameNumber) & 15) == 0) {
    bool last = get(pauseAnimationTable, state / 4) == kPauseEnd;
    set(pauseState, last ? 4 : state + 4);
  }
  uint8_t debounce = get(pauseDebounce);
  if (debounce != 0) set(pauseDebounce, --debounce);
  if (get(pauseRequest) != 1) return;
  set(pauseRequest, 0);
  // The request was cleared above, so one that comes too early is dropped and not kept for later.
  // After a toggle this covers the next 14 frames.
  if (debounce != 0) return;
  set(pauseDebounce, kPauseDebounce);
  set(pauseState, get(pauseState) == 0 ? 4 : 0);
}

// Turns held keys into a direction code and four action bytes per player slot: bomb, remote and
// jump in bytes 0, 1 and 2. Monster slots are left alone.
void decode_input() {
  uint32_t players = playerSlotCount();
  bool replaying = get(replayMode) == kReplayModePlaying;
  for (uint32_t slot = 0; slot < players; ++slot) {
    // A playing demo uses its own control codes, which point to other key bytes than the players'
    // usual ones.
    int64_t code = replaying ? get(demoControlCodes, slot) : int64_t{get(controlCode, slot)};
    auto held = [code](Key key) { return peek<uint8_t>(static_cast<uint64_t>(humanKeys.offset + code + key)) == 1; };
    fill_bytes(inputAction.offset + 4 * slot, 0, 4);
    bool direction = false;
    // While jumpBonus and jumpState are both set, only the remote key below counts.
    if (get(jumpBonus, slot) == 0 || get(jumpState, slot) == 0) {
      const struct {
        Key key;
        uint32_t code;
      } directions[] = {{down, 0}, {right, 8}, {left, 16}, {up, 24}};
      // The loop doesn't stop at the first match, so the last held key wins: down with right gives
      // 8, and down with up gives 24.
      for (const auto& choice : directions) {
        if (!held(choice.key)) continue;
        set(inputDir, slot, choice.code);
        direction = true;
      }
      if (held(bomb)) set(inputAction, 4 * slot, 1);
      // A disease value of 2 blocks the jump key.
      if (held(jump) && get(playerDisease, 2 * slot) != 2) set(inputAction, 4 * slot + 2, 1);
    }
    if (held(remote)) set(inputAction, 4 * slot + 1, 1);
    // Adds the flag to the old code instead of replacing it, so the last direction can still be
    // read while the slot stands still.
    if (!direction) set(inputDir, slot, get(inputDir, slot) | kNoDirection);
  }
}

// Rebuilt from nothing each frame, so cells that a slot has left or died on lose their mark. Two
// slots on one cell still give 1.
void presence_grid() {
  clear_area(presenceGrid);
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    if (get(playerState, slot) != kAlive) continue;
    uint32_t cell = slotCell(slot);
    // Positions come from the save block: only cells of the board are marked.
    if (cell < kBoardLayerSize) set(presenceGrid, cell, 1);
  }
}

}  // namespace

void runningRoundStep() {
  uint32_t quake = get(quakeFrames);
  if (quake != 0) set(quakeFrames, quake - 1);
  // This and the quake countdown stand before the pause test, so they go on during a pause.
  if (get(bombsForbidden) < kJumpRequestsFrom) jump_requests();
  pause_step();
  if (get(pauseState) != 0) {
    spriteRecordStep();
    return;
  }
  decode_input();
  // Must come before clockStep, which can already post a tick for this frame.
  clear_area(soundRing);
  clockStep();
  suddenDeathStep();
  // Built before the players' and monsters' steps, so it shows where the slots stood at the start
  // of the frame.
  presence_grid();
  invincibilityStep();
  diseaseStep();
  playerLoop();
  monsterLoop();
  bombUpdate();
  boardAnimationPass();
  brickPass();
  mountMarks();
  // Comes after the steps that can change who is alive, and may move gamePhase on. The sprite
  // records are then not needed, because the caller no longer draws the arena.
  roundEndCheck();
  if (get(gamePhase) == kPhaseRunning) spriteRecordStep();
}

}  // namespace blastra
