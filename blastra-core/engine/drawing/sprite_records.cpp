/*
 * Builds the records the drawing pass reads, one per slot, from position, jump state and blink
 * state. `spriteRecordStep` runs `build_record` for slots 0 to 7, and each run rewrites sheet
 * offset, screen offset, rows and width. Jumping slots use their own sheet and lose the rows above
 * the top of the screen.
 */
#include "sprite_records.h"

#include "diseases.h"
#include "engine_memory.h"
#include "sprite_layout.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kRecordSize = 9;
// 14 rows of 320 bytes plus 4 columns: 14 * 320 + 4 = 4484.
constexpr int32_t kJumpRaise = 4484;
constexpr uint8_t kJumpRows = 37;
constexpr uint8_t kJumpWidth = 32;

void build_record(uint32_t slot) {
  uint32_t record = playerSprites.offset + slot * kRecordSize;
  uint16_t x = get(playerX, slot);
  uint16_t y = get(playerY, slot);
  int32_t offset = 320 * int32_t{y} + x;
  set(hiddenSpriteRows, slot, 0);
  set(hiddenSpriteBytes, slot, 0);
  bool jumper = get(jumpBonus, slot) == 1;
  uint32_t hidden = 0;
  if (!jumper) {
    offset += get(spriteAnchor, slot);
  } else {
    uint32_t height = get(jumpHeight, slot);
    if (static_cast<uint16_t>(height + 13) >= y) {
      // With height 20 and y 30 this is 4: the screen offset moves down by 1280 bytes and 37 - 4 =
      // 33 rows remain.
      hidden = static_cast<uint16_t>(height + 13 - y + 1);
      set(hiddenSpriteRows, slot, hidden);
      set(hiddenSpriteBytes, slot, hidden * 320);
      offset += static_cast<int32_t>(hidden * 320);
    }
    offset -= kJumpRaise;
    auto raise = static_cast<int32_t>(get(jumpScreenOffset, slot));
    // Skipped when the result would be negative, since the record holds an unsigned 16-bit offset.
    if (offset - raise >= 0) offset -= raise;
  }
  poke<uint16_t>(record + 4, static_cast<uint16_t>(offset));

  uint16_t sprite = get(playerSprite, slot);
  uint32_t sheet = sprite_layout::kNoSprite;
  if (sprite != sprite_layout::kNoSprite) {
    // Hidden rows are skipped in the sheet too, which also has 320 bytes a row.
    uint32_t base = !jumper          ? get(spriteBase, slot)
                    : showsSickLook(slot) ? get(sickJumpSpriteBase, slot) + hidden * 320
                                      : get(jumpSpriteBase, slot) + hidden * 320;
    sheet = sprite + base;
  }
  poke<uint32_t>(record, sheet);
  poke<uint8_t>(record + 6, jumper ? static_cast<uint8_t>(kJumpRows - hidden) : get(spriteRows, slot) & 0xFF);
  poke<uint8_t>(record + 7, jumper ? kJumpWidth : get(spriteWidth, slot) & 0xFF);
  uint8_t flags = peek<uint8_t>(record + 8);
  // Bit 0 alone is replaced; the other flag bits keep their values.
  poke<uint8_t>(record + 8, static_cast<uint8_t>((flags & 0xFE) | (get(blinkHidden, slot) & 1)));
}

}  // namespace

void spriteRecordStep() {
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) build_record(slot);
}

}  // namespace blastra
