// The eight boards: wall and brick layouts, starting items, the apocalypse
// blocks and the slot records of players and monsters, with the per-arena
// tables that point at them.
#include <array>
#include <string>
#include <vector>

#include "engine_layout.h"
#include "heap_layout.h"
#include "board_layouts.h"
#include "image_parts.h"

namespace blastra::image {
namespace {

using namespace layout;

constexpr int kArenas = 8;

// Where the board data lies in the data segment.
constexpr uint32_t kBlockLayouts = 0x12620;
// With 416 bytes a layer, the eight block layouts end at 0x13320 and the three item layouts at
// 0x13800, where the apocalypse blocks begin. A fourth item layout needs the factor in
// kApocalypseBlocks raised, or it would overlap them.
constexpr uint32_t kItemLayouts = kBlockLayouts + kArenas * kBoardLayerSize;
constexpr uint32_t kApocalypseBlocks = kItemLayouts + 3 * kBoardLayerSize;
constexpr uint32_t kSlotRecords = 0x1592E;

std::vector<uint8_t> block_layout(int arena) {
  // Bytes of the layer outside the board's rows and columns keep this 1, the same value as a '#'
  // cell.
  std::vector<uint8_t> layer(kBoardLayerSize, 1);
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < kBoardColumns; ++column) {
      char cell = board_cell(arena, row, column);
      layer[row * 32 + column] = cell == '#' ? 1 : cell == '+' ? 2 : cell == 'B' ? 66 : 0;
    }
  }
  return layer;
}

struct Item {
  int row, column;
  uint8_t code;
};

// Turns a short list into a full layer: an empty list gives all zeros, and of two items in one
// cell the later wins. Item {1, 8, 114} sets byte 40.
std::vector<uint8_t> item_layout(const std::vector<Item>& items) {
  std::vector<uint8_t> layer(kBoardLayerSize, 0);
  for (const Item& item : items) layer[item.row * 32 + item.column] = item.code;
  return layer;
}

void place_layouts(ImageWriter& image) {
  std::vector<uint32_t> blocks;
  for (int arena = 0; arena < kArenas; ++arena) {
    uint32_t at = kBlockLayouts + arena * kBoardLayerSize;
    // board_cell counts arenas from 1, the pointer table from 0. The layer is a temporary that
    // lives until this call returns.
    image.place("block layout " + std::to_string(arena + 1), at, block_layout(arena + 1).data(), kBoardLayerSize);
    blocks.push_back(at);
  }
  image.place_u32("boardBlocks", boardBlocks.offset, blocks);

  const uint32_t empty = kItemLayouts;
  const uint32_t arena5 = kItemLayouts + kBoardLayerSize;
  const uint32_t arena7 = kItemLayouts + 2 * kBoardLayerSize;
  image.place("empty item layout", empty, item_layout({}).data(), kBoardLayerSize);
  image.place("item layout 5", arena5,
              item_layout({{1, 8, 114}, {1, 9, 74}, {1, 10, 84}, {11, 8, 104}, {11, 9, 74}, {11, 10, 94}}).data(),
              kBoardLayerSize);
  image.place("item layout 7", arena7, item_layout({{1, 17, 94}}).data(), kBoardLayerSize);
  // Six arenas share the empty layout, so an item put into it would appear in all six; an arena
  // that needs items gets a layout of its own.
  image.place_u32("boardItems", boardItems.offset, {empty, empty, empty, empty, arena5, empty, arena7, empty});
}

}  // namespace

// Each of the three calls also places the table of offsets that leads to its data, so moving a
// start constant moves the pointers with it.
void place_boards(ImageWriter& image) {
  place_layouts(image);
  place_apocalypse_blocks(image, kApocalypseBlocks);
  place_slot_records(image, kSlotRecords);
}

}  // namespace blastra::image
