// Travel costs of a computer player: how many frames its player needs to
// reach the centre of every cell from where it stands now, given its speed,
// its position inside its cell, walls, bricks, bombs (which it may push),
// monsters, flames burning when it would arrive and cells it must avoid, and
// jumps over an obstacle when it holds the jump bonus; and the walk back
// from a target that gives the button to press now. Front end's thread only.
#pragma once

#include <cstdint>

#include "bot_board.h"

namespace blastra::bots {

// Three layers of arrival times, all kUnreachable after init().
struct travelCostGrid {
  // Arrival time at each cell's centre, in frames from now.
  ColumnGrid<uint32_t> cost;
  // For a cell jumped over horizontally or vertically: the arrival time it
  // would have had (marks the jump).
  ColumnGrid<uint32_t> jumpedHorizontally;
  ColumnGrid<uint32_t> jumpedVertically;

  void init();
  ColumnGrid<uint32_t>& jumpLayer(Direction d) { return isHorizontal(d) ? jumpedHorizontally : jumpedVertically; }
  const ColumnGrid<uint32_t>& jumpLayer(Direction d) const {
    return isHorizontal(d) ? jumpedHorizontally : jumpedVertically;
  }
};

// Fills `grid` for player slot `player` by a shortest-time search from its
// cell. With `ignoreThreats` flames and monsters never stop it and it never
// jumps (the reachability tests); `flame` and `danger` are the bot's grids.
void updateTravelGrid(int player, bool ignoreThreats, travelCostGrid& grid, const ColumnGrid<uint32_t>& flame,
                      const ColumnGrid<bool>& danger);

// The button to press now to move `player` towards (column, row) along
// `grid`: kButtonUp/Down/Left/Right, or kButtonNone. Sets `jump` when the
// move must be a jump (and leaves it alone otherwise).
int howToGo(int player, int column, int row, const travelCostGrid& grid, bool& jump);

}  // namespace blastra::bots
