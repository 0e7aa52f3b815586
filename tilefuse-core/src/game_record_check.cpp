/*
 * Tests and mends a game record field by field. The soundness test only reads and stops at the
 * first bad value, while the repair walks the whole record and adds up the changes its helpers
 * report. Both use the same range predicates, so a state, move or exponent that one refuses is
 * replaced by the other.
 */
#include "game_record_check.h"

#include <cmath>

namespace {

bool InGrid(int32_t value) { return value >= 0 && value < kGridSize; }

bool IsExponent(int32_t value) { return value >= 0 && value <= kMaxExponent; }

bool IsState(int32_t value) { return value >= STATE_TITLE && value <= STATE_PAUSED; }

bool IsMove(int32_t value) { return value >= MOVE_NONE && value <= MOVE_LEFT; }

// NaN and infinity fail as well as negatives. There is no upper limit, since the last step of an
// animation may carry it past 1.
bool IsProgress(float value) { return std::isfinite(value) && value >= 0.0f; }

// Gives 1 only when the value really changes, so the sum counts changed fields.
template <typename T>
int Set(T& field, T value) {
  if (field == value) return 0;
  field = value;
  return 1;
}

int RepairCell(game_cell& cell, int index) {
  int changed = 0;
  if (!IsExponent(cell.exponent)) changed += Set(cell.exponent, 0);
  // Index 6 belongs at column 6 % 4 = 2 and row 6 / 4 = 1.
  changed += Set(cell.column, index % kGridSize);
  changed += Set(cell.row, index / kGridSize);
  // One bad coordinate resets both, so a slide never starts from a half-mended position.
  if (!InGrid(cell.previous_column) || !InGrid(cell.previous_row)) {
    changed += Set(cell.previous_column, cell.column);
    changed += Set(cell.previous_row, cell.row);
  }
  if (!IsProgress(cell.slide_progress)) changed += Set(cell.slide_progress, 1.0f);
  if (!IsProgress(cell.pop_progress)) changed += Set(cell.pop_progress, 1.0f);
  // A source outside the board, or the cell itself, would have the renderer
  // read past the grid or draw the tile under itself for ever.
  if (cell.merge_source > kCellCount || cell.merge_source == static_cast<uint64_t>(index) + 1)
    changed += Set(cell.merge_source, kNoMergeSource);
  return changed;
}

}  // namespace

bool game_record_is_sound(const game_record* record) {
  if (record->score < 0 || record->best_score < 0 || record->won > 1) return false;
  if (!IsState(record->state) || !IsMove(record->pending_move)) return false;
  for (int index = 0; index < kCellCount; ++index) {
    const game_cell& cell = record->cells[index];
    if (!IsExponent(cell.exponent)) return false;
    if (cell.column != index % kGridSize || cell.row != index / kGridSize) return false;
  }
  return true;
}

int game_record_repair(game_record* record) {
  int changed = 0;
  if (record->score < 0) changed += Set(record->score, 0);
  if (record->best_score < 0) changed += Set(record->best_score, 0);
  // Only bit 0 survives: 2 becomes 0 and 3 becomes 1.
  if (record->won > 1) changed += Set<uint8_t>(record->won, record->won & 1);
  if (!IsState(record->state)) changed += Set<int32_t>(record->state, STATE_TITLE);
  if (!IsMove(record->pending_move)) changed += Set<int32_t>(record->pending_move, MOVE_NONE);
  for (int index = 0; index < kCellCount; ++index) changed += RepairCell(record->cells[index], index);
  return changed;
}
