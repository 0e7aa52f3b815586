/*
 * Chooses the picture of one slot for the current frame and stores it in playerSprite. The slot's
 * bonus and health select an animation table; then playerState picks the entry for a slot that is
 * not alive, and facing and walk phase pick it for a living one. No state is kept between calls:
 * walking and blinking are derived from frameNumber, so slots with the same pace step together.
 */
#include "sprite_choice.h"

#include <algorithm>

#include "diseases.h"
#include "engine_memory.h"
#include "jumps.h"
#include "sprite_layout.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint8_t kAlienArena = 7;
constexpr uint8_t kBoardArena = 3;

bool is_player(uint32_t slot) { return slot < get(playerCount); }

uint32_t table_of(uint32_t slot) {
  // Tested first, so a sick slot that owns the jump bonus keeps its jump table.
  if (get(jumpBonus, slot) == 1) return jumpSpriteSet(slot);
  if (is_player(slot) && showsSickLook(slot)) return get(sickSpriteSet, slot);
  return get(playerSpriteSet, slot);
}

// Directions other than the four (only from a restored state) face down.
uint32_t facing(uint32_t slot) {
  uint32_t direction = get(inputDir, slot) & 0x7F;
  return direction <= 24 && direction % 8 == 0 ? direction : 0;
}

uint32_t walk_phase(uint32_t slot, bool standing) {
  uint32_t frame = get(frameNumber);
  if (!is_player(slot)) {
    if (standing && get(arenaNumber) != kBoardArena) return 0;
    // The shift sets the pace: with 3, each of the four phases lasts 8 frames. The mask keeps the
    // shift below the 32-bit width.
    return (frame >> (get(walkAnimShift, slot) & 31)) & 3;
  }
  if (standing) return 0;
  return (frame >> (get(rollersBonus, slot) == 1 ? 3 : 4)) & 3;
}

// The arena 7 aliens blink while they stand: the two frames before the
// standing one in their sheet.
uint16_t alien_blink(uint16_t sprite) {
  // A cycle of 32 frames in steps of 8: standing, two pictures back, standing, one picture back.
  switch ((get(frameNumber) >> 3) & 3) {
    case 1: return static_cast<uint16_t>(sprite - 2 * sprite_layout::kAlienBlinkStep);
    case 3: return static_cast<uint16_t>(sprite - sprite_layout::kAlienBlinkStep);
    default: return sprite;
  }
}

}  // namespace

void spriteChoice(uint32_t slot) {
  uint32_t table = table_of(slot);
  uint32_t state = get(playerState, slot);
  if (state != kAlive) {
    set(playerSprite, slot, peek<uint16_t>(uint64_t{table} + sprite_layout::dyingEntry(std::min(state, kDead) & ~1u)));
    return;
  }
  bool standing = (get(inputDir, slot) & kNoDirection) != 0;
  uint16_t sprite = peek<uint16_t>(uint64_t{table} + sprite_layout::walkEntry(facing(slot), walk_phase(slot, standing)));
  if (standing && !is_player(slot) && get(arenaNumber) == kAlienArena) sprite = alien_blink(sprite);
  set(playerSprite, slot, sprite);
}

}  // namespace blastra
