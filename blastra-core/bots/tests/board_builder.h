// Hand-made situations for the computer players' tests, written straight
// into the engine memory of a running round, and dumps of boards and grids
// for failure messages.
//
// board() takes 13 rows of 19 characters:
//   '#' wall   '+' brick   '.' or ' ' free   '*' flame
//   'e' extra-bomb bonus   'r' remote bonus   'i' invincibility bonus
//   'l' extra-life bonus   'p' push bonus   'd' disease bonus   'j' jump bonus
//   'c' clock bonus
//   '0'..'7' that player slot centred on the cell (a computer player of
//            team = slot, one bomb of flame length 1)
//   'M' a monster, in the slots after the players in reading order
//   'o' a bomb of nobody with fuse 100 and flame length 1
// slot() and bomb() then refine players and bombs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bot_board.h"
#include "bot_tree.h"

namespace blastra::bots::testing {

struct BombSpec {
  int owner = -1;  // player slot, or -1 for nobody
  uint32_t timer = 100;
  uint16_t length = 1;
  bool remote = false;
};

// Changes to one slot, chained: slot(1).team(0).invincibility(200).
class SlotWriter {
 public:
  explicit SlotWriter(int slot) : slot_(slot) {}
  SlotWriter& at(int column, int row);
  SlotWriter& pixels(int x, int y);
  SlotWriter& team(int team);
  SlotWriter& human();
  SlotWriter& invincibility(int frames);
  SlotWriter& disease(int kind);
  SlotWriter& bombs(int stock);
  SlotWriter& flame(int length);
  SlotWriter& remote();
  SlotWriter& push();
  SlotWriter& jump();
  SlotWriter& rollers();
  SlotWriter& lives(int extraLives);
  SlotWriter& victories(int count);
  SlotWriter& dead();
  // The direction a monster took at its last turn: 0 down, 8 right, 16 left,
  // 24 up.
  SlotWriter& heading(uint32_t direction);

 private:
  int slot_;
};

class BotTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // A running round on an empty board (walls only on the border), frame 1001.
  void board(const std::vector<std::string>& rows);
  SlotWriter slot(int s) { return SlotWriter(s); }
  // Puts a bomb on (column, row) in the next free bomb-table slot.
  void bomb(int column, int row, BombSpec spec = {});
  void setFrame(uint32_t frame);

  // The shared caches forgotten, then the bot's analysis of this board.
  void analyse(BotTree& bot);

  // Key byte `key` (0 up, 1 right, 2 left, 3 down, 4 bomb, 5 remote, 6 jump)
  // of slot s in `aiKeys`.
  static uint8_t key(int s, int key);

  // Error lines logged since SetUp.
  std::vector<std::string> errors;
};

// A character written over a board or a grid drawing at (column, row).
struct Mark {
  int column;
  int row;
  char ch;
};

// The bot that the target and tree tests place, player 0 at (5, 5).
inline const Mark kBot{5, 5, '0'};

// An open board as board() takes it: walls on the border, free inside, with
// `marks` written over it.
std::vector<std::string> openBoard(const std::vector<Mark>& marks = {});

// 13 rows of 19 '.' with `marks` written over them, to draw expected grids.
std::vector<std::string> gridOf(const std::vector<Mark>& marks);

// The current board as board() takes it (bombs 'o', players by slot).
std::string boardText();

// 13 rows of 19 values, for failure messages.
std::string dump(const ColumnGrid<uint32_t>& grid);
std::string dump(const ColumnGrid<int32_t>& grid);
std::string dump(const ColumnGrid<bool>& grid);

}  // namespace blastra::bots::testing
