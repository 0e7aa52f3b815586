/*
 * Drives the game from tests by setting up and reading the global record's cells and by feeding
 * key states to game_update at 60 frames a second.
 */
#include "board_helpers.h"

#include "game_rules.h"

namespace tilefuse_test {

void SetBoard(const Board& board, int32_t state) {
  init_game();
  game_record& game = *game_data();
  game.state = state;
  for (int index = 0; index < kCellCount; ++index) {
    game.cells[index].exponent = board[index];
    // Equal previous and current positions leave the tile no move to show.
    game.cells[index].previous_column = game.cells[index].column;
    game.cells[index].previous_row = game.cells[index].row;
  }
  game_data_settle();
}

Board GetBoard() {
  Board board;
  for (int index = 0; index < kCellCount; ++index) board[index] = game_data()->cells[index].exponent;
  return board;
}

void Frame(unsigned held) {
  int32_t keys[KEY_COUNT];
  for (int key = 0; key < KEY_COUNT; ++key) keys[key] = (held >> key) & 1 ? 1 << (key + 2) : 0;
  game_update(keys, 1.0f / 60.0f);
}

// Here key is a bit mask like held, not an index: 1 sets keys[0] to 4.
void Tap(unsigned key) {
  Frame(key);
  Frame(0);
}

}  // namespace tilefuse_test
