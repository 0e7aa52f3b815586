// The round drawing pass over the arena background in `screenBuffer`.
#include "round_drawing.h"

#include <algorithm>

#include "blits.h"
#include "decorations.h"
#include "engine_memory.h"
#include "sprite_layout.h"
#include "heap_layout.h"

namespace blastra {
namespace {

using namespace layout;
namespace pictures = heap_layout;

// Bytes of a sprite record: picture address at 0 (four bytes), screen offset at 4 (two), rows at
// 6, width at 7, and flags at 8, where bit 0 asks for the flash.
constexpr uint32_t kRecordSize = 9;
constexpr uint16_t kDrawn = 0xFFFF;
constexpr uint32_t kBigItems = 55040;
constexpr uint32_t kWideItem = 5232;
constexpr uint16_t kPanelHidden = 16000;

// Entries a draw list can hold before it would run into what follows it.
uint32_t entries(Area list) { return std::min<uint32_t>(get(list, 0) | get(list, 1) << 8, (list.size - 2) / 4); }
// A list is a two-byte count followed by entries of two words, picture offset then screen offset:
// word 1 of entry 3 lies 16 bytes in.
uint16_t entry_word(Area list, uint32_t entry, uint32_t word) { return peek<uint16_t>(list.offset + 2 + 4 * entry + 2 * word); }

void draw_blocks() {
  for (uint32_t i = 0; i < entries(blockDrawList); ++i) {
    blitKeyed16(pictures::boardSheet + entry_word(blockDrawList, i, 0), entry_word(blockDrawList, i, 1));
  }
}

void draw_items() {
  uint32_t count = entries(itemDrawList);
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t sheet = entry_word(itemDrawList, i, 0);
    if (sheet < kBigItems && sheet != kWideItem) {
      blitKeyed(pictures::itemSheet + sheet, entry_word(itemDrawList, i, 1), 16, 16);
    }
  }
  // Large items wait for a second pass so that neighbouring 16 x 16 items cannot cover the parts
  // reaching beyond their cell.
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t sheet = entry_word(itemDrawList, i, 0);
    int64_t screen = entry_word(itemDrawList, i, 1);
    // 3526 is 11 rows and 6 pixels, so the picture starts above and left of its cell, and its 27
    // rows end level with the cell's 16.
    if (sheet >= kBigItems) blitKeyed(pictures::itemSheet + sheet, screen - 3526, 31, 27);
    if (sheet == kWideItem) blitKeyed(pictures::itemSheet + sheet, screen - 3, 22, 16);
  }
}

// Four bits per slot, slot 0 lowest: 0x230 gives slot 1 code 3 and slot 2 code 2.
uint32_t shadow_code(uint32_t slot) { return (get(jumpShadowSizes) >> (4 * slot)) & 15; }

void draw_shadows() {
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    uint32_t code = shadow_code(slot);
    uint16_t at = get(jumpShadowPos, slot);
    // Code 0 draws nothing, 1 to 3 choose a shadow size, and from 4 on the code counts the frames
    // of a falling picture, each 32 pixels wide.
    if (code >= 1 && code <= 3) {
      blitKeyed(pictures::itemSheet + pictures::itemShadows + 24 * (code - 1), at, 16, 8);
    } else if (code >= 4) {
      uint32_t falling = slot % 2 == 0 ? pictures::fallingPicturesEven : pictures::fallingPicturesOdd;
      blitKeyed(falling + (code - 4) * 32, at, 32, 32);
    }
  }
}

uint32_t record(uint32_t slot) { return playerSprites.offset + slot * kRecordSize; }

// The key is the screen offset just below the picture, so a larger key is nearer the viewer. A
// shadow is 8 rows high, hence 2560. The slot term separates equal heights: offset 32000 with 24
// rows gives 39680, and slot 2 makes it 39734.
uint16_t depth_key(uint32_t slot) {
  uint32_t code = shadow_code(slot);
  uint32_t bottom = code >= 1 && code <= 3 ? get(jumpShadowPos, slot) + 2560u
                                           : peek<uint16_t>(record(slot) + 4) + peek<uint8_t>(record(slot) + 6) * 320u;
  return static_cast<uint16_t>(bottom + 27 * slot);
}

bool drawn(uint32_t slot) { return peek<uint16_t>(record(slot) + 4) == kDrawn; }

// Eight selections, each drawing the waiting sprite with the smallest key.
// Slot 0, where every selection starts, gives way to any waiting slot once
// it has been drawn: a rider's key is its shadow's and stays small after
// drawing, so it would otherwise win every selection and hide the others.
void draw_sprites() {
  for (uint32_t selection = 0; selection < kSlotCount; ++selection) {
    uint32_t choice = 0;
    for (uint32_t slot = 1; slot < kSlotCount; ++slot) {
      if (drawn(slot)) continue;
      if (drawn(choice) || depth_key(slot) < depth_key(choice)) choice = slot;
    }
    uint32_t at = record(choice);
    uint32_t sheet = peek<uint32_t>(at);
    uint16_t screen = peek<uint16_t>(at + 4);
    uint8_t rows = peek<uint8_t>(at + 6);
    // Marks the record as used, after its position and rows have been read. Without the mark the
    // next selection would choose the same slot again; a record without a picture is used up in
    // the same way.
    poke<uint16_t>(at + 4, kDrawn);
    poke<uint8_t>(at + 6, 0);
    if (sheet != sprite_layout::kNoSprite) blitSprite(sheet, screen, peek<uint8_t>(at + 7), rows, (peek<uint8_t>(at + 8) & 1) != 0);
  }
}

void draw_sudden_death_panel() {
  uint16_t slide = get(suddenDeathSlide);
  if (get(decorOff) == 1 || slide == kPanelHidden) return;
  for (uint32_t digit = 0; digit < 2; ++digit) {
    // The digits are stored as characters, so '7' becomes glyph 7, found 56 bytes into the sheet.
    uint32_t glyph = static_cast<uint8_t>(get(suddenDeathDigits, digit) - '0');
    // The digits go into the panel picture itself before it is copied, so they slide along with
    // it.
    pasteGlyph(pictures::suddenDeathSheet + 8 * glyph, pictures::suddenDeathDigitPlaces[digit]);
  }
  uint32_t source = pictures::suddenDeathPanel + slide;
  if (get(shadedPanelOff) == 1) {
    blitKeyed(source, 8, 87, 43);
  } else {
    blitShaded(source, 8);
  }
}

void draw_clock() {
  // One decimal digit per four bits: 0x0235 shows 2, 3 and 5. Bit 0x8000 hides the whole clock and
  // bit 0x4000 only the separator, which lies after the ten 16-pixel digits.
  uint16_t clock = get(timeLeft);
  if ((clock & 0x8000) != 0) return;
  auto digit = [](uint32_t value, int64_t x) { blitKeyed(pictures::clockDigits + 16 * value, 183 * 320 + x, 11, 16); };
  digit((clock >> 8) & 15, 277);
  if ((clock & 0x4000) == 0) blitKeyed(pictures::clockDigits + 160, 183 * 320 + 289, 5, 16);
  digit((clock >> 4) & 15, 295);
  digit(clock & 15, 307);
}

void draw_pause_sign() {
  uint8_t state = get(pauseState);
  if (state == 0) return;
  // The state is a byte offset raised by 4, keeping 0 free for not paused: state 4 reads the first
  // entry, state 8 the second.
  uint32_t frame = peek<uint32_t>(uint64_t{pauseAnimationTable.offset} - 4 + state);
  blitKeyed(pictures::boardSheet + frame, 68 * 320 + 136, 46, 64);
}

}  // namespace

void drawRound() {
  // Leaving here also stops the decoration timers and keeps the sprite records unmarked, as both
  // change only while drawing.
  if (get(drawingOff) != 0) return;
  set(es, get(ds));
  // Must come before the board: the arena 5 clouds appear only where the background's window
  // colours are still on screen.
  decorationsBehind();
  draw_blocks();
  draw_items();
  draw_shadows();
  draw_sprites();
  decorationsInFront();
  draw_sudden_death_panel();
  draw_clock();
  draw_pause_sign();
}

}  // namespace blastra
