// The apocalypse blocks: 416 counters a board and the 32-bit step mask.
#include <array>
#include <vector>

#include "engine_layout.h"
#include "image_parts.h"

namespace blastra::image {
namespace {

using namespace layout;

// One apocalypse block while it is being built: the functions below fill it with set, and
// place_apocalypse_blocks writes out what bytes returns. They touch rows 1 to 11 and columns 1 to
// 17, so the counters of the board's rim stay 0.
struct Block {
  std::vector<uint8_t> counters = std::vector<uint8_t>(kBoardLayerSize, 0);
  uint32_t mask = 0;
  // Rows are 32 counters apart, so row 8, column 4 is counter 260. The range is not checked, and
  // the value keeps only its low 8 bits.
  void set(int row, int column, int value) { counters[row * 32 + column] = static_cast<uint8_t>(value); }
  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> result = counters;
    // The mask follows the counters with its low byte first: 7 becomes 7, 0, 0, 0.
    for (int i = 0; i < 4; ++i) result.push_back(static_cast<uint8_t>(mask >> (8 * i)));
    return result;
  }
};

// The three outer rings numbered clockwise, ring r from (r, r).
Block spiral() {
  Block block;
  int value = 1;
  for (int ring = 1; ring <= 3; ++ring) {
    int top = ring, bottom = 12 - ring, left = ring, right = 18 - ring;
    // The four runs number each corner once: the top run takes both of its corners and the later
    // ones start a cell further on. Ring 1 uses 17 + 10 + 16 + 9 = 52 numbers, and with 44 and 36
    // for the next two the last value is 132, which still fits a counter.
    for (int column = left; column <= right; ++column) block.set(top, column, value++);
    for (int row = top + 1; row <= bottom; ++row) block.set(row, right, value++);
    for (int column = right - 1; column >= left; --column) block.set(bottom, column, value++);
    for (int row = bottom - 1; row > top; --row) block.set(row, left, value++);
  }
  for (int row = 4; row <= 8; ++row) {
    for (int column = 4; column <= 14; ++column) block.set(row, column, 255);
  }
  return block;
}

Block rows() {
  Block block;
  block.mask = 7;
  const int values[] = {1, 15, 30, 45, 60, 75, 90, 105, 120, 255, 255};
  for (int row = 1; row <= 11; ++row) {
    for (int column = 1; column <= 17; ++column) block.set(row, column, values[row - 1]);
  }
  // Replaces the 105 that the loop gave this cell, so it has to come after the loop.
  block.set(8, 4, 102);
  return block;
}

Block quarters() {
  Block block;
  block.mask = 3;
  // The first entry is board cell (1, 1). The four 5 by 5 corners carry one value each, while the
  // strips between them count cell by cell, 40 to 47 at the top and 51 to 58 at the bottom.
  const std::array<std::array<int, 17>, 11> rows = {{
      {100, 100, 100, 100, 100, 255, 40, 41, 42, 43, 44, 255, 85, 85, 85, 85, 85},
      {100, 100, 100, 100, 100, 255, 47, 255, 46, 255, 45, 255, 85, 85, 85, 85, 85},
      {100, 100, 100, 100, 100, 255, 255, 255, 255, 255, 255, 255, 85, 85, 85, 85, 85},
      {100, 100, 100, 100, 100, 255, 255, 255, 255, 255, 255, 255, 85, 85, 85, 85, 85},
      {100, 100, 100, 100, 100, 1, 255, 255, 255, 255, 255, 20, 85, 85, 85, 85, 85},
      {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
      {70, 70, 70, 70, 70, 30, 255, 255, 255, 255, 255, 10, 110, 110, 110, 110, 110},
      {70, 70, 70, 70, 70, 255, 255, 255, 255, 255, 255, 255, 110, 110, 110, 110, 110},
      {70, 70, 70, 70, 70, 255, 255, 255, 255, 255, 255, 255, 110, 110, 110, 110, 110},
      {70, 70, 70, 70, 70, 255, 56, 255, 57, 255, 58, 255, 110, 110, 110, 110, 110},
      {70, 70, 70, 70, 70, 255, 55, 54, 53, 52, 51, 255, 110, 110, 110, 110, 110},
  }};
  for (int row = 1; row <= 11; ++row) {
    for (int column = 1; column <= 17; ++column) block.set(row, column, rows[row - 1][column - 1]);
  }
  return block;
}

Block final_only() {
  Block block;
  for (int row = 1; row <= 11; ++row) {
    // One value for the whole inside of the board, a little above the 132 at which the spiral's
    // numbering ends.
    for (int column = 1; column <= 17; ++column) block.set(row, column, 134);
  }
  return block;
}

}  // namespace

void place_apocalypse_blocks(ImageWriter& image, uint32_t start) {
  // The order here fixes the indexes used for apocalypseTable below: its entries 2, 4 and 5 take
  // rows, quarters and final only, and the other five share the spiral.
  const Block blocks[] = {spiral(), rows(), quarters(), final_only()};
  const char* names[] = {"spiral", "rows", "quarters", "final only"};
  for (int i = 0; i < 4; ++i) {
    std::vector<uint8_t> bytes = blocks[i].bytes();
    image.place(std::string("apocalypse block ") + names[i], start + i * kApocalypseBlockSize, bytes.data(),
                bytes.size());
  }
  auto block = [start](int i) { return start + i * kApocalypseBlockSize; };
  image.place_u32("apocalypseTable", apocalypseTable.offset,
                  {block(0), block(0), block(1), block(0), block(2), block(3), block(0), block(0)});
}

}  // namespace blastra::image
