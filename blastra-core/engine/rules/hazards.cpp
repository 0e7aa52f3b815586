/*
 * Tests what is on a slot's cell and applies the cost. Flame and monster hits go through `hit`,
 * which may spare a jumper in the air, then to `loseLife` and, without an extra life, to `die`; a
 * falling wall can lead to `die` directly. `die` sets the state to 0, from which `dyingFrames`
 * steps it on. The remote field of the bombs is shared with the bomb update, which holds a fuse
 * while it is 1.
 */
#include "hazards.h"

#include "bomb_table.h"
#include "engine_memory.h"
#include "jumps.h"
#include "slot_cell.h"
#include "sound_events.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint8_t kFallingWall = 11;
constexpr uint32_t kRemoteWord = 4;
constexpr uint32_t kLifeLostInvincibility = 100;

bool in_flame(uint8_t item) { return item >= 5 && item <= 53; }

// A flame's or a monster's hit: nothing in the air, the jump bonus and then
// a life on the ground, else a life.
void hit(uint32_t slot) {
  if (get(jumpBonus, slot) == 1) {
    if (get(jumpState, slot) != 0 && get(jumpHeight, slot) != 0) return;
    postSound(12, kCentrePan, 34);
    loseJumpBonus(slot);
  }
  loseLife(slot);
}

}  // namespace

void releaseRemoteBombs(uint32_t slot) {
  uint32_t owner = get(bombRecordOffset, slot);
  for (uint32_t bomb = 0; bomb < kBombSlots; ++bomb) {
    uint32_t at = bombAt(bomb);
    if (peek<uint32_t>(at + bomb_info::owner) == owner && peek<uint16_t>(at + bomb_info::remote) == 1) {
      // A 2 lets the fuse run, yet is not 0, so `remote_detonation` still accepts the bomb if its
      // owner gains the remote again.
      poke<uint16_t>(at + bomb_info::remote, 2);
    }
  }
}

void dyingFrames(uint32_t slot) {
  uint32_t state = get(playerState, slot);
  if (state != kAlive && state != kDead && (get(frameNumber) & 7) == 0) set(playerState, slot, state + 2);
}

void die(uint32_t slot) {
  set(bombRecord, slot * kBombRecordWords + kRemoteWord, 0);
  releaseRemoteBombs(slot);
  postSound(7, kCentrePan, 35);
  set(playerState, slot, 0);
}

void loseLife(uint32_t slot) {
  set(bombRecord, slot * kBombRecordWords + kRemoteWord, 0);
  releaseRemoteBombs(slot);
  uint32_t lives = get(extraLives, slot);
  if (lives == 0) return die(slot);
  set(extraLives, slot, lives - 1);
  set(invincibilityTimer, slot, kLifeLostInvincibility);
  set(pushBonus, slot, 0);
  set(rollersBonus, slot, 0);
  set(triBombBonus, slot, 0);
}

void hazardStep(uint32_t player) {
  uint32_t cell = slotCell(player);
  if (cell >= kBoardLayerSize) return;
  if (get(blockGrid, cell) == kFallingWall) {
    // The wall ignores invincibility and extra lives. The jump bonus spares the slot, which starts
    // its fall unless a jump state is already running; the flame test still follows.
    if (get(jumpBonus, player) != 1) return die(player);
    if (get(jumpState, player) == 0) loseJumpBonus(player);
  }
  if (in_flame(get(itemGrid, cell)) && get(invincibilityTimer, player) == 0) hit(player);
}

void monsterContactStep(uint32_t player) {
  if (get(monsterCount) == 0) return;
  for (uint32_t monster = get(playerCount); monster < kSlotCount; ++monster) {
    if (get(playerState, monster) != kAlive || get(playerCell, monster) != get(playerCell, player)) continue;
    // Asked anew for each monster: the invincibility from a lost extra life keeps a second monster
    // on the cell from hitting in the same frame.
    if (get(invincibilityTimer, player) == 0) hit(player);
  }
}

}  // namespace blastra
