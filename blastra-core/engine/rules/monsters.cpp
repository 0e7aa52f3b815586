// The monster loop: each monster slot decides, dies, moves and reacts.
#include "monsters.h"

#include "engine_memory.h"
#include "hazards.h"
#include "jumps.h"
#include "movement.h"
#include "player_slots.h"
#include "segments.h"
#include "slot_cell.h"
#include "sound_events.h"
#include "sprite_choice.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kTurnFrames = 15;
constexpr uint32_t kTurnTableBytes = 64;
constexpr uint32_t kSpeedWord = 3;
constexpr uint32_t kRemoteWord = 4;
constexpr uint8_t kFallingWall = 11;

bool alive(uint32_t slot) { return get(playerState, slot) == kAlive; }
bool in_flame(uint8_t item) { return item >= 5 && item <= 53; }

// Lowers the timer and, when it reaches 0, takes the next direction from a table of 16 words. The
// index counts bytes: 60 becomes 64 and wraps to 0. The timer must be above 0 on entry, or the
// subtraction wraps round.
void turn(uint32_t monster) {
  uint32_t timer = get(monsterTurnTimer, monster) - 1;
  set(monsterTurnTimer, monster, timer);
  if (timer != 0) return;
  set(monsterTurnTimer, monster, kTurnFrames);
  uint32_t index = get(monsterTurnIndex, monster);
  set(inputDir, monster, peek<uint32_t>(uint64_t{monsterTurnTable.offset} + index));
  index += 4;
  set(monsterTurnIndex, monster, index >= kTurnTableBytes ? 0 : index);
}

void decide(uint32_t monster) {
  uint32_t frame = get(frameNumber);
  uint32_t speed = get(bombRecord, monster * kBombRecordWords + kSpeedWord);
  // Speed 1 decides on every eighth frame, speed 2 on every fourth, other speeds on every frame.
  if (speed == 1 && (frame & 7) != 0) return;
  if (speed == 2 && (frame & 3) != 0) return;
  // The term 4 * monster keeps monsters with equal timers and indexes from turning early together.
  // When the sum is a multiple of 128, the timer is cut to at most 3 and counts on even while the
  // monster moves.
  uint32_t early = (frame + 4 * monster + get(monsterTurnTimer, monster) + get(monsterTurnIndex, monster)) & 0x7F;
  if (early == 0) {
    if (get(monsterTurnTimer, monster) > 3) set(monsterTurnTimer, monster, 3);
  } else if (get(playerMoving, monster) == 1) {
    set(lastDirection, monster, get(inputDir, monster));
    return;
  }
  turn(monster);
}

uint8_t dropped_item() {
  uint32_t counter = get(monsterDropCounter) + 1;
  uint32_t frame_part = get(frameNumber) & 3;
  uint32_t index = counter + frame_part;
  if (index >= monsterDropTable.count) {
    counter = 0;
    index = frame_part;
  }
  set(monsterDropCounter, counter);
  // Monster drops read `brickBonusTable` from entry 16 on.
  uint8_t code = get(brickBonusTable, 16 + get(monsterDropTable, index));
  if (get(replayMode) == kReplayModePlaying) {
    // Takes from the same recorded codes and count as burnt bricks, so both have to draw in the
    // recorded order.
    uint8_t taken = get(demoFlag);
    code = peek<uint8_t>(segment_address(get(fs), get(demoPointer) + 32 + taken));
    set(demoFlag, static_cast<uint8_t>(taken + 1));
  }
  return get(quakeFrames) != 0 ? 0 : code;
}

void lose_monster_life(uint32_t monster, uint32_t cell) {
  set(bombRecord, monster * kBombRecordWords + kRemoteWord, 0);
  releaseRemoteBombs(monster);
  uint32_t lives = get(extraLives, monster);
  if (lives != 0) {
    set(extraLives, monster, lives - 1);
    set(invincibilityTimer, monster, 100);
    set(rollersBonus, monster, 0);
    set(triBombBonus, monster, 0);
    return;
  }
  uint8_t item = get(itemGrid, cell);
  // The monster dies in a flame, so the drop replaces the flame's code, or clears it when the drop
  // is 0.
  if (item == 0 || item >= 5) set(itemGrid, cell, dropped_item());
  postSound(8, kCentrePan, 35);
  set(playerState, monster, 0);
}

void death_check(uint32_t monster) {
  uint32_t cell = slotCell(monster);
  if (cell >= kBoardLayerSize) return;
  // The wall kills whatever the extra lives, invincibility or jump bonus, and no item is dropped.
  if (get(blockGrid, cell) == kFallingWall) {
    postSound(8, kCentrePan, 35);
    set(playerState, monster, 0);
    return;
  }
  if (!in_flame(get(itemGrid, cell)) || get(invincibilityTimer, monster) != 0) return;
  if (get(jumpBonus, monster) == 1) {
    if (get(jumpState, monster) != 0 && get(jumpHeight, monster) != 0) return;
    postSound(12, kCentrePan, 34);
    loseJumpBonus(monster);
  }
  lose_monster_life(monster, cell);
}

void react(uint32_t monster) {
  // Read after the move, so this catches a monster that has just stepped into a flame: it is
  // turned round and moved again in the same frame.
  uint32_t cell = slotCell(monster);
  bool burning = cell < kBoardLayerSize && in_flame(get(itemGrid, cell));
  if (get(invincibilityTimer, monster) == 0 && burning) {
    set(playerMoving, monster, 0);
    // The direction code serves as a byte offset into the table, without its upper bits.
    uint32_t reverse = peek<uint32_t>(uint64_t{reverseDirection.offset} + (get(inputDir, monster) & 0x7F));
    set(inputDir, monster, reverse);
    moveSlot(monster);
  } else if (get(playerMoving, monster) == 0) {
    set(inputDir, monster, get(lastDirection, monster) | kNoDirection);
    // Runs after the last direction is stored with `kNoDirection` added, which keeps the facing of
    // a monster that stands still.
    spriteChoice(monster);
  }
}

}  // namespace

void monsterLoop() {
  if (get(monsterCount) == 0) return;
  for (uint32_t monster = playerSlotCount(); monster < kSlotCount; ++monster) {
    // The state is tested again before each step because `death_check` can end the life in
    // between. A frozen monster neither decides nor reacts, but it can still be killed.
    if (alive(monster) && get(freezeTimer, monster) == 0) decide(monster);
    if (alive(monster)) death_check(monster);
    dyingFrames(monster);
    moveSlot(monster);
    if (alive(monster) && get(freezeTimer, monster) == 0) react(monster);
  }
}

}  // namespace blastra
