// A two-player round on the first level, set up as the engine starts one, for
// the tests of what happens on the board.
#pragma once

#include <cstdint>

#include "engine_fixture.h"
#include "program.h"
#include "round_setup.h"

namespace blastra::testing {

// The board cell at a row and column (32 cells a row).
constexpr uint32_t cell(uint32_t row, uint32_t column) { return row * 32 + column; }

class RoundTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    program();
    set(layout::playerCount, 2);
    set(layout::levelIndex, 0);
    roundSetup();
  }

  // No blocks inside the walls and no items anywhere.
  void clear_board() {
    for (uint32_t row = 1; row < 12; ++row) fill_bytes(layout::blockGrid.offset + row * 32 + 1, 0, 17);
    clear_area(layout::itemGrid);
  }
};

}  // namespace blastra::testing
