/*
 * Carries out a move on the grid in game_data() and tells whether one is left. game_perform_move
 * resets the cells' animation values and merge marks, then visits each cell once; MoveTile finds
 * where a tile stops, and SlideTo or MergeInto rewrites the two cells involved. Score and the
 * change to STATE_WON happen within a merge, and a tile is added only after something moved.
 */
#include "game_move.h"

#include <algorithm>
#include <limits>

#include "game_rules.h"

namespace {

struct Direction {
  int dx;
  int dy;
};

Direction DirectionOf(int32_t move) {
  switch (move) {
    case MOVE_UP: return {0, -1};
    case MOVE_RIGHT: return {1, 0};
    case MOVE_DOWN: return {0, 1};
    default: return {-1, 0};
  }
}

bool Inside(int column, int row) { return column >= 0 && column < kGridSize && row >= 0 && row < kGridSize; }

game_cell& CellAt(int column, int row) { return game_data()->cells[row * kGridSize + column]; }

uint64_t SourceName(const game_cell& cell) { return static_cast<uint64_t>(cell.row * kGridSize + cell.column) + 1; }

// The mark lets a cell take one merge per move: exponents 1 1 2 pushed left become 2 2, because
// the freshly made 2 refuses the other.
bool AcceptsMerge(const game_cell& target, int32_t exponent) {
  return target.exponent == exponent && target.merge_source == kNoMergeSource && game_can_merge(exponent);
}

// Only the exponent travels; each cell keeps its own column and row, and the previous_ fields
// record where the tile came from.
void SlideTo(game_cell& from, game_cell& to) {
  to.exponent = from.exponent;
  to.previous_column = from.column;
  to.previous_row = from.row;
  to.slide_progress = 0.0f;
  from.exponent = 0;
}

void AddScore(int32_t points) {
  game_record& game = *game_data();
  // Summed in 64 bits, so that the score stops at the int32_t maximum instead of overflowing.
  const int64_t score = static_cast<int64_t>(game.score) + points;
  game.score = static_cast<int32_t>(std::min<int64_t>(score, std::numeric_limits<int32_t>::max()));
}

void MergeInto(game_cell& from, game_cell& to) {
  const int32_t exponent = from.exponent + 1;
  to.exponent = exponent;
  to.merge_source = SourceName(from);
  to.previous_column = from.column;
  to.previous_row = from.row;
  to.slide_progress = 0.0f;
  from.exponent = 0;
  // Twice the new tile's value: two 2-tiles give 8 points.
  AddScore(2 << exponent);
  game_record& game = *game_data();
  // Bit 0 of won marks a win already reported, so another tile of this exponent does not change
  // the state again.
  if (exponent == kWinningExponent && (game.won & 1) == 0) {
    game.won = 1;
    change_state(STATE_WON);
  }
}

// Moves the tile of cell (column, row); true when it moved or merged.
bool MoveTile(int column, int row, Direction direction) {
  game_cell& cell = CellAt(column, row);
  const int32_t exponent = cell.exponent;
  int next_column = column + direction.dx;
  int next_row = row + direction.dy;
  if (exponent == 0 || !Inside(next_column, next_row)) return false;
  if (CellAt(next_column, next_row).exponent != 0) {
    if (!AcceptsMerge(CellAt(next_column, next_row), exponent)) return false;
    MergeInto(cell, CellAt(next_column, next_row));
    return true;
  }
  // last_ is the farthest cell known to be free and next_ the one under test. A tile in column 3
  // pushed left along an empty row ends with last_column 0 and next_column -1.
  int last_column = next_column;
  int last_row = next_row;
  next_column += direction.dx;
  next_row += direction.dy;
  while (Inside(next_column, next_row) && CellAt(next_column, next_row).exponent == 0) {
    last_column = next_column;
    last_row = next_row;
    next_column += direction.dx;
    next_row += direction.dy;
  }
  if (Inside(next_column, next_row) && AcceptsMerge(CellAt(next_column, next_row), exponent)) {
    MergeInto(cell, CellAt(next_column, next_row));
  } else {
    SlideTo(cell, CellAt(last_column, last_row));
  }
  return true;
}

}  // namespace

bool game_can_merge(int32_t exponent) { return exponent > 0 && exponent < kMaxExponent; }

void game_perform_move(int32_t move) {
  game_record& game = *game_data();
  // Has to precede the moves: a merge mark left from the previous move would block a merge in this
  // one.
  for (game_cell& cell : game.cells) {
    cell.previous_column = cell.column;
    cell.previous_row = cell.row;
    cell.merge_source = kNoMergeSource;
    cell.slide_progress = 1.0f;
    cell.pop_progress = 1.0f;
  }
  const int32_t remembered_score = game.score;
  const Direction direction = DirectionOf(move);
  // Tiles nearest the wall they move to go first.
  bool moved = false;
  // A tile then meets only cells that have already settled, so one visit to each is enough.
  for (int step_row = 0; step_row < kGridSize; ++step_row) {
    const int row = move == MOVE_DOWN ? kGridSize - 1 - step_row : step_row;
    for (int step_column = 0; step_column < kGridSize; ++step_column) {
      const int column = move == MOVE_RIGHT ? kGridSize - 1 - step_column : step_column;
      // MoveTile stands first because || would skip the call once moved is true.
      moved = MoveTile(column, row, direction) || moved;
    }
  }
  *game_get_delta_score() = game.score - remembered_score;
  *game_get_delta_score_time() = *game_get_delta_score() == 0 ? 1.0f : 0.0f;
  if (moved) add_tile();
}

bool game_has_move() {
  for (int row = 0; row < kGridSize; ++row) {
    for (int column = 0; column < kGridSize; ++column) {
      const int32_t exponent = CellAt(column, row).exponent;
      if (exponent == 0) return true;
      if (!game_can_merge(exponent)) continue;
      // Looking right and down is enough, since each pair of neighbours is met from its left or
      // upper cell.
      if (column + 1 < kGridSize && CellAt(column + 1, row).exponent == exponent) return true;
      if (row + 1 < kGridSize && CellAt(column, row + 1).exponent == exponent) return true;
    }
  }
  return false;
}
