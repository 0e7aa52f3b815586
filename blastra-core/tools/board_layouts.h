// The eight boards as text: "#" wall, "+" brick, "." free, "B" bumper, by
// arena 1..8, row 0..12 and column 0..18.
#pragma once

namespace blastra::image {

inline constexpr int kBoardRows = 13;
inline constexpr int kBoardColumns = 19;

char board_cell(int arena, int row, int column);

}  // namespace blastra::image
