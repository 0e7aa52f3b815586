// The walk back from a target through a filled travelCostGrid to the
// player, which gives the direction to press now.
#include <algorithm>

#include "accessors.h"
#include "bot_buttons.h"
#include "travel_costs.h"

namespace blastra::bots {
namespace {

// The neighbour a walk may come from (the side it lies on), and the button
// that walks from it.
struct Neighbour {
  Direction axis;
  int button;
};

// Slot 0: the neighbour on the left (walked from it: press right), 1 the one
// on the right, 2 the one above, 3 the one below.
constexpr Neighbour kSlots[4] = {{Direction::left, kButtonRight},
                                 {Direction::right, kButtonLeft},
                                 {Direction::up, kButtonDown},
                                 {Direction::down, kButtonUp}};

// Slot 0 needs column >= 2, slot 1 column <= 16, slot 2 row >= 2, slot 3
// row <= 10: the neighbour is an inner cell.
bool slotUsable(int slot, int column, int row) {
  switch (slot) {
    case 0: return column >= 2;
    case 1: return column <= kColumns - 3;
    case 2: return row >= 2;
    default: return row <= kRows - 3;
  }
}

// Players 0..3 turn one way through the slots, 4..7 the other, each from
// its own first slot, so that bots break ties in different directions.
int slotAt(int player, int i) {
  const int first = ((player % 8) + 8) % 8;
  const int step = first < 4 ? 1 : -1;
  return ((first + i * step) % 4 + 4) % 4;
}

// A walk from the player's own cell towards its centre, or kButtonNone when
// the player is near enough to it.
int towardsCentre(int player) {
  const int frames = framesToCrossACell(player);
  const int x = offsetFromCentreX(player) * frames;
  const int y = offsetFromCentreY(player) * frames;
  if (x < -15) return kButtonRight;
  if (x > 15) return kButtonLeft;
  if (y > 15) return kButtonUp;
  if (y < -15) return kButtonDown;
  return kButtonNone;
}

}  // namespace

int howToGo(int player, int column, int row, const travelCostGrid& grid, bool& jump) {
  const int playerColumn = xPlayer(player);
  const int playerRow = yPlayer(player);
  int x = column;
  int y = row;
  // Every step goes to a cell of no higher cost; the bound only guards
  // against a grid that was not filled by updateTravelGrid.
  for (int steps = 0; steps <= 2 * kCellCount && onBoard(x, y); ++steps) {
    if (x == playerColumn && y == playerRow) {
      if (int button = towardsCentre(player); button != kButtonNone) return button;
    }
    int best = -1;
    uint32_t bestValue = 0;
    for (int i = 0; i < 4; ++i) {
      const int slot = slotAt(player, i);
      if (!slotUsable(slot, x, y)) continue;
      const Neighbour& n = kSlots[slot];
      const int c = x + stepColumn(n.axis);
      const int r = y + stepRow(n.axis);
      const uint32_t value = std::min(grid.cost.at(c, r), grid.jumpLayer(n.axis).at(c, r));
      if (value > kUnreachable - 1 || value > grid.cost.at(x, y)) continue;
      if (best < 0 || value < bestValue) {
        best = slot;
        bestValue = value;
      }
    }
    if (best < 0) return kButtonNone;
    const Neighbour& n = kSlots[best];
    const int c = x + stepColumn(n.axis);
    const int r = y + stepRow(n.axis);
    if (c == playerColumn && r == playerRow) return n.button;
    if (grid.cost.at(c, r) <= grid.jumpLayer(n.axis).at(c, r)) {
      x = c;
      y = r;
      continue;
    }
    // Jumped over: the jump started on the cell beyond it.
    x = c + stepColumn(n.axis);
    y = r + stepRow(n.axis);
    if (x == playerColumn && y == playerRow && isInMiddleOfCell(player)) {
      jump = true;
      return n.button;
    }
  }
  return kButtonNone;
}

}  // namespace blastra::bots
