// How the computer players address the 19 x 13 board. Three numberings meet
// here and are kept apart by these helpers:
// - the engine's board layers (`blockGrid`, `itemGrid`, `apocalypseGrid`):
//   row x 32 + column, read only through blockCode, itemCode and
//   apocalypseCounter;
// - a cell index: row x 19 + column (0..246), -1 for no cell; targets,
//   positions and the per-cell tables of the shared grids use it;
// - a bot's per-cell grids: ColumnGrid, stored column-major as [19][13]
//   (element column x 13 + row), addressed by (column, row) only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace blastra::bots {

inline constexpr int kColumns = 19;
inline constexpr int kRows = 13;
inline constexpr int kCellCount = kColumns * kRows;
inline constexpr int kNoCell = -1;

// A travel cost that means "cannot get there".
inline constexpr uint32_t kUnreachable = 9999;

inline constexpr bool onBoard(int column, int row) {
  return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}
inline constexpr bool isCellIndex(int cell) { return cell >= 0 && cell < kCellCount; }
inline constexpr int cellIndex(int column, int row) { return row * kColumns + column; }
inline constexpr int columnOf(int cell) { return cell % kColumns; }
inline constexpr int rowOf(int cell) { return cell / kColumns; }

// Layer codes at (column, row); 0 off the board.
uint8_t blockCode(int column, int row);
uint8_t itemCode(int column, int row);
uint8_t apocalypseCounter(int column, int row);

// Code ranges of the layers as the computer players read them.
inline constexpr bool stopsPlayersAndFlames(uint8_t block) { return block >= 1 && block <= 11; }
inline constexpr bool isDiseaseBonus(uint8_t item) { return item >= 74 && item <= 83; }
inline constexpr bool isInvincibilityBonus(uint8_t item) { return item >= 84 && item <= 93; }
inline constexpr bool isBonus(uint8_t item) { return item >= 54 && item <= 193; }
inline constexpr bool isFlame(uint8_t item) { return item >= 5 && item <= 53; }
inline constexpr uint8_t kBrick = 2;

// One value per cell of a bot's grid, column-major.
template <typename T>
class ColumnGrid {
 public:
  T& at(int column, int row) { return values_[static_cast<size_t>(column * kRows + row)]; }
  const T& at(int column, int row) const { return values_[static_cast<size_t>(column * kRows + row)]; }
  void fill(T value) { values_.fill(value); }

 private:
  std::array<T, kCellCount> values_{};
};

// One value per cell index (row x 19 + column).
template <typename T>
using CellTable = std::array<T, kCellCount>;

// The four neighbours, in the order the travel search visits them.
enum class Direction { right, left, up, down };
inline constexpr Direction kSearchOrder[] = {Direction::right, Direction::left, Direction::up, Direction::down};
inline constexpr int stepColumn(Direction d) { return d == Direction::right ? 1 : d == Direction::left ? -1 : 0; }
inline constexpr int stepRow(Direction d) { return d == Direction::down ? 1 : d == Direction::up ? -1 : 0; }
inline constexpr bool isHorizontal(Direction d) { return d == Direction::right || d == Direction::left; }

}  // namespace blastra::bots
