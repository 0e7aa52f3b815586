/*
 * Advances the animated codes of the 13 by 19 board cells and rebuilds the two draw lists from
 * them. Both passes address a cell as row * 32 + column, write a stepped code back to its grid and
 * add the tile with its screen position to a list that starts empty. They meet in `itemGrid`: a
 * brick that finishes burning in `brickPass` may put an item there, which the next
 * `boardAnimationPass` lists.
 */
#include "board_passes.h"

#include "engine_memory.h"
#include "heap_layout.h"
#include "segments.h"

namespace blastra {
namespace {

using namespace layout;
namespace pictures = heap_layout;

constexpr uint32_t kRows = 13;
constexpr uint32_t kColumns = 19;
constexpr uint8_t kJumpBonus = 193;
constexpr uint8_t kFirstBurningBonus = 194;
constexpr uint8_t kBrick = 2;
constexpr uint8_t kBurnedOut = 11;

// A draw list: its count word, then entries of two words.
class DrawList {
 public:
  explicit DrawList(Area area) : area_(area) { poke<uint16_t>(area.offset, 0); }
  void add(uint32_t sheet_offset, int64_t screen_offset) {
    // The count word takes 2 bytes and an entry 4, so an area of 42 bytes holds 10 entries;
    // further ones are dropped.
    if (count_ >= (area_.size - 2) / 4) return;
    poke<uint16_t>(area_.offset + 2 + 4 * count_, static_cast<uint16_t>(sheet_offset));
    poke<uint16_t>(area_.offset + 4 + 4 * count_, static_cast<uint16_t>(screen_offset));
    poke<uint16_t>(area_.offset, static_cast<uint16_t>(++count_));
  }

 private:
  Area area_;
  uint32_t count_ = 0;
};

uint8_t next_item_code(uint8_t code, uint32_t frame) {
  if (code >= 1 && code <= 4) {
    if ((frame & 15) != 0) return code;
    return code == 4 ? 1 : code + 1;
  }
  if (code >= 5 && code <= 53) {
    if ((frame & 3) != 0) return code;
    // A flame runs once through seven codes: 10 becomes 11, then (11 + 1 - 5) % 7 is 0 and the
    // cell empties. Flame pieces must therefore start at 5 plus a multiple of 7.
    return (code + 1 - 5) % 7 == 0 ? 0 : code + 1;
  }
  if (code >= 54 && code <= 163) {
    if ((frame & 7) != 0) return code;
    return (code + 1 - 54) % 10 == 0 ? code - 9 : code + 1;
  }
  if ((code >= 164 && code <= 192) || (code >= kFirstBurningBonus && code <= 200)) {
    if ((frame & 7) != 0) return code;
    // 193 lies in neither range, so a climb from 164 ends there, while 194 to 200 play once and
    // empty the cell.
    return code == 200 ? 0 : code + 1;
  }
  return code;
}

uint32_t item_sheet_offset(uint8_t code) {
  if (code == kJumpBonus) return pictures::itemJumpBonus;
  if (code >= kFirstBurningBonus) return pictures::itemBurningBonus + 32 * (code - kFirstBurningBonus);
  return pictures::itemTileOffset(code);
}

// The sheet offset of a block value's tile in the arena's row, or false for
// values not drawn.
bool block_tile(uint8_t block, uint32_t* tile) {
  if (block < kBrick || block > kBurnedOut) return false;
  uint8_t arena = get(arenaNumber);
  *tile = pictures::boardTileOffset(arena >= 1 && arena <= 8 ? arena : 1, block);
  return true;
}

uint8_t burnt_brick_item() {
  uint32_t counter = get(brickBonusCounter) + 1;
  uint32_t index = counter + (get(frameNumber) & 3);
  if (index >= brickBonusSequence.count) {
    counter = 0;
    index = get(frameNumber) & 3;
  }
  set(brickBonusCounter, counter);
  uint8_t code = get(brickBonusTable, get(brickBonusSequence, index));
  if (get(replayMode) == kReplayModePlaying) {
    // Playback takes recorded codes in order and counts them in `demoFlag`. Monster drops share
    // that count, so an added or skipped call shifts the later items.
    uint8_t taken = get(demoFlag);
    code = peek<uint8_t>(segment_address(get(fs), get(demoPointer) + 32 + taken));
    set(demoFlag, static_cast<uint8_t>(taken + 1));
  }
  // Tested last, so a quake suppresses the item but still uses up its place in the sequence.
  return get(quakeFrames) != 0 ? 0 : code;
}

}  // namespace

void boardAnimationPass() {
  DrawList list(itemDrawList);
  uint32_t frame = get(frameNumber);
  for (uint32_t row = 0; row < kRows; ++row) {
    for (uint32_t column = 0; column < kColumns; ++column) {
      uint32_t cell = row * 32 + column;
      uint8_t code = next_item_code(get(itemGrid, cell), frame);
      set(itemGrid, cell, code);
      if (code == 0 || code > 200) continue;
      int64_t screen = pictures::cellScreenOffset(row, column);
      if (code <= 4) {
        screen += static_cast<int8_t>(get(slideOffsetX, cell)) + 320 * static_cast<int8_t>(get(slideOffsetY, cell));
      }
      list.add(item_sheet_offset(code), screen);
    }
  }
}

void brickPass() {
  DrawList list(blockDrawList);
  bool stepping = (get(frameNumber) & 3) == 0;
  for (uint32_t row = 0; row < kRows; ++row) {
    for (uint32_t column = 0; column < kColumns; ++column) {
      uint32_t cell = row * 32 + column;
      uint8_t block = get(blockGrid, cell);
      // A brick set to 3 is gone on its eighth step, the one from 10. A block already at 11 is
      // outside the range and stays.
      if (stepping && block >= 3 && block <= 10) {
        ++block;
        if (block == kBurnedOut) {
          block = 0;
          uint8_t item = get(itemGrid, cell);
          // A bomb on the cell, codes 1 to 4, is kept, and the bonus sequence does not advance.
          if (item == 0 || item >= 5) set(itemGrid, cell, burnt_brick_item());
        }
        set(blockGrid, cell, block);
      }
      uint32_t tile;
      if (block_tile(block, &tile)) {
        list.add(tile, pictures::cellScreenOffset(row, column));
      }
    }
  }
}

}  // namespace blastra
