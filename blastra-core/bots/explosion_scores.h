// What a bomb dropped on a cell would do: the enemies, monsters, bombs and
// bricks its flames would reach, and whether the bot could still escape.
// Front end's thread only.
#pragma once

#include <cstdint>

#include "bot_board.h"
#include "travel_costs.h"

namespace blastra::bots {

// Score of the flames of a bomb of p reaching (column, row) at `distance`
// from it: an enemy that can be killed there (3, plus 1 for a human, plus
// its victories), a monster (4 x distance + 4), and unless `onlyPlayers`
// bombs, disease bonuses and bricks (more when walled in).
int scoreForBombingCell(int p, int column, int row, int distance, bool onlyPlayers);

// For every cell: the summed score of a bomb of p dropped there, 0 where p
// cannot drop one in time, negated where no safe cell would remain
// reachable afterwards.
void updateBestExplosionGrid(int p, ColumnGrid<int32_t>& out, const travelCostGrid& travel,
                             const ColumnGrid<uint32_t>& flame, const ColumnGrid<bool>& danger);

}  // namespace blastra::bots
