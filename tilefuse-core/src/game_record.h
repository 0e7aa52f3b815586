// The puzzle's game record: the save file Tilefuse.srm, the save memory the
// front end reads and writes, and the first 688 bytes of every save state.
// Its layout is a stored format: every field is declared with its padding and
// every offset is checked below. Little-endian, as on every target we build.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the game record is stored little-endian");

constexpr int kGridSize = 4;
constexpr int kCellCount = kGridSize * kGridSize;
// 2^11 wins; 2^17 is the largest tile a 4x4 board can hold and the last entry
// of the colour and label tables.
constexpr int kWinningExponent = 11;
constexpr int kMaxExponent = 17;

enum game_state : int32_t {
  STATE_TITLE = 0,
  STATE_PLAYING = 1,
  STATE_GAME_OVER = 2,
  STATE_WON = 3,
  STATE_PAUSED = 4,
};

enum game_move : int32_t {
  MOVE_NONE = 0,
  MOVE_UP = 1,
  MOVE_RIGHT = 2,
  MOVE_DOWN = 3,
  MOVE_LEFT = 4,
};

// Order of the six key words, in the previous key state and in game_update.
enum game_key { KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_START, KEY_SELECT, KEY_COUNT };

// The merge source names a cell by index + 1; 0 is none. It is meaningful
// only inside the running core and stored as 0.
constexpr uint64_t kNoMergeSource = 0;

struct game_cell {
  int32_t exponent;  // 0 empty, e for a tile of value 2^e
  int32_t column;    // fixed by the cell's index
  int32_t row;
  int32_t previous_column;  // where the tile that arrived here came from
  int32_t previous_row;
  float slide_progress;  // 0 .. 1, 1 or more = at rest
  float pop_progress;    // 0 .. 1, 1 or more = full size
  uint8_t padding[4];
  uint64_t merge_source;  // cell index + 1 of the tile merged into this one
};

static_assert(sizeof(game_cell) == 40);
static_assert(offsetof(game_cell, exponent) == 0);
static_assert(offsetof(game_cell, column) == 4);
static_assert(offsetof(game_cell, row) == 8);
static_assert(offsetof(game_cell, previous_column) == 12);
static_assert(offsetof(game_cell, previous_row) == 16);
static_assert(offsetof(game_cell, slide_progress) == 20);
static_assert(offsetof(game_cell, pop_progress) == 24);
static_assert(offsetof(game_cell, padding) == 28);
static_assert(offsetof(game_cell, merge_source) == 32);

struct game_record {
  int32_t score;
  int32_t best_score;
  uint8_t won;  // bit 0: the 2^11 tile has been made in this game
  uint8_t padding_after_won[3];
  int32_t state;  // game_state
  int32_t previous_keys[KEY_COUNT];
  int32_t pending_move;  // game_move
  uint8_t padding_after_move[4];
  game_cell cells[kCellCount];  // row-major: index = row * 4 + column
};

static_assert(sizeof(game_record) == 688);
static_assert(offsetof(game_record, score) == 0);
static_assert(offsetof(game_record, best_score) == 4);
static_assert(offsetof(game_record, won) == 8);
static_assert(offsetof(game_record, padding_after_won) == 9);
static_assert(offsetof(game_record, state) == 12);
static_assert(offsetof(game_record, previous_keys) == 16);
static_assert(offsetof(game_record, pending_move) == 40);
static_assert(offsetof(game_record, padding_after_move) == 44);
static_assert(offsetof(game_record, cells) == 48);

constexpr size_t kGameRecordSize = sizeof(game_record);
