/*
 * Builds small game situations by writing players, bombs and grids straight into engine memory, so
 * that a test can draw a board instead of playing up to it. SetUp resets the engine, applies the
 * round settings and draws an empty board. A test then calls board() for its own drawing and
 * refines it with slot() and bomb(), in that order, because board() clears the bombs, items and
 * slot bonuses again. analyse() follows the last change, so that the bot's grids match the memory.
 * Grids are turned back into text for failure messages, and logged errors collect in the fixture.
 */
#include "board_builder.h"

#include <algorithm>
#include <cstdio>

#include "accessors.h"
#include "bomb_table.h"
#include "danger_grids.h"
#include "engine_log.h"
#include "engine_memory.h"
#include "grid_functions.h"
#include "key_groups.h"
#include "runtime.h"

namespace blastra::bots::testing {
namespace {

using namespace layout;

// The log sink is a lambda without captures and cannot hold the fixture, so it reaches the errors
// list through this pointer. It is set only between SetUp and TearDown.
std::vector<std::string>* captured = nullptr;

uint64_t index(int s) { return static_cast<uint64_t>(s); }

uint8_t itemFor(char c) {
  switch (c) {
    case '*': return 20;
    case 'e': return 54;
    case 'd': return 74;
    case 'i': return 84;
    case 'l': return 94;
    case 'r': return 104;
    case 'p': return 114;
    case 'c': return 134;
    case 'j': return 193;
    default: return 0;
  }
}

// The control code picks a computer key set by slot: slot 2 gets 64 + 14 = 78. In the bomb record,
// word 0 is the stock, 1 the flame length and 4 the remote; board() has already cleared word 4.
void putPlayer(int s, int column, int row) {
  set(playerState, index(s), 1);
  SlotWriter(s).at(column, row).team(s).bombs(1).flame(1);
  set(controlCode, index(s), 64 + 7 * s);
  set(bombRecord, index(s) * kBombRecordWords + 2, 210);
  set(bombRecord, index(s) * kBombRecordWords + 3, 3);
}

void putMonster(int s, int column, int row) {
  set(playerState, index(s), 1);
  SlotWriter(s).at(column, row).heading(1);
  set(controlCode, index(s), key_group::kNoControl);
}

// The text starts with a line break so that the first row lines up with the others below the
// failure message.
template <typename T, typename Format>
std::string dumpGrid(const ColumnGrid<T>& grid, Format&& format) {
  std::string text = "\n";
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) text += format(grid.at(c, r));
    text += "\n";
  }
  return text;
}

std::string number(int64_t value) {
  char cell[16];
  std::snprintf(cell, sizeof(cell), "%6lld", static_cast<long long>(value));
  return cell;
}

}  // namespace

// Gives the pixel position of a cell's centre: cell (5, 5) becomes x = 84, y = 73. Tests that need
// a player off centre add their offset to these values through pixels().
SlotWriter& SlotWriter::at(int column, int row) { return pixels(16 * column + 4, 16 * row - 7); }
SlotWriter& SlotWriter::pixels(int x, int y) {
  set(playerX, index(slot_), x);
  set(playerY, index(slot_), y);
  return *this;
}
SlotWriter& SlotWriter::team(int team) {
  set(playerTeam, index(slot_), team);
  return *this;
}
// Leaves out the 64 that putPlayer adds for a computer player: slot 1 gets 7 here instead of 71.
SlotWriter& SlotWriter::human() {
  set(controlCode, index(slot_), 7 * slot_);
  return *this;
}
SlotWriter& SlotWriter::invincibility(int frames) {
  set(invincibilityTimer, index(slot_), frames);
  return *this;
}
SlotWriter& SlotWriter::disease(int kind) {
  setDisease(slot_, kind, 1000);
  return *this;
}
SlotWriter& SlotWriter::bombs(int stock) {
  set(bombRecord, index(slot_) * kBombRecordWords, stock);
  return *this;
}
SlotWriter& SlotWriter::flame(int length) {
  set(bombRecord, index(slot_) * kBombRecordWords + 1, length);
  return *this;
}
SlotWriter& SlotWriter::remote() {
  set(bombRecord, index(slot_) * kBombRecordWords + 4, 1);
  return *this;
}
SlotWriter& SlotWriter::push() {
  set(pushBonus, index(slot_), 1);
  return *this;
}
SlotWriter& SlotWriter::jump() {
  set(jumpBonus, index(slot_), 1);
  return *this;
}
SlotWriter& SlotWriter::rollers() {
  set(rollersBonus, index(slot_), 1);
  return *this;
}
SlotWriter& SlotWriter::lives(int extra) {
  set(extraLives, index(slot_), extra);
  return *this;
}
SlotWriter& SlotWriter::victories(int count) {
  set(victoryCount, index(slot_), count);
  return *this;
}
// Changes the state alone. The position stays, so a dead player is still recorded on its cell.
SlotWriter& SlotWriter::dead() {
  set(playerState, index(slot_), 16);
  return *this;
}
// Each slot has its own table entry, so several monsters can have different headings: slot 1 gets
// index 8, which reads entry 1.
SlotWriter& SlotWriter::heading(uint32_t direction) {
  // Turn index 4 (s + 1) reads entry s of the turn table.
  set(monsterTurnIndex, index(slot_), 4 * (slot_ + 1));
  set(monsterTurnTable, index(slot_), direction);
  return *this;
}

void BotTest::SetUp() {
  captured = &errors;
  log_set_sink([](LogLevel level, const char* text) {
    if (level == LogLevel::error && captured != nullptr) captured->push_back(text);
  });
  engine_memory_reset();
  asm2C_init();
  accessors_reset();
  set(gameMode, kGameModeRunning);
  set(gamePhase, kPhaseRunning);
  set(roundTimer, 100);
  set(bombsForbidden, 0);
  set(teamModeSetting, 0);
  set(pauseState, 0);
  clear_area(bombTable);
  set(bombCount, 0);
  clear_area(aiKeys);
  setFrame(1001);
  board(std::vector<std::string>(kRows, std::string(kColumns, '.')));
}

void BotTest::TearDown() {
  // The sink goes before the pointer and before the fixture's errors list is destroyed, so no
  // later log line can write to a list that is gone.
  log_set_sink(nullptr);
  captured = nullptr;
}

void BotTest::setFrame(uint32_t frame) { set(frameNumber, frame); }

// May be called again within a test. It does not touch the frame number, the key bytes in aiKeys
// or the collected errors, so a test that needs those fresh must reset them itself.
void BotTest::board(const std::vector<std::string>& rows) {
  ASSERT_EQ(rows.size(), static_cast<size_t>(kRows)) << "a board has 13 rows";
  // Grid rows are 32 cells apart but only 19 cells are drawn, so the fill leaves the cells beside
  // the board as wall.
  fill_bytes(blockGrid.offset, 1, blockGrid.size);
  clear_area(itemGrid);
  clear_area(apocalypseGrid);
  set(apocalypseActive, 0);
  clear_area(bombTable);
  set(bombCount, 0);
  for (uint32_t s = 0; s < kSlotCount; ++s) {
    set(playerState, s, 0);
    set(invincibilityTimer, s, 0);
    set(pushBonus, s, 0);
    set(jumpBonus, s, 0);
    set(rollersBonus, s, 0);
    set(extraLives, s, 0);
    set(victoryCount, s, 0);
    set(bombRecord, s * kBombRecordWords + 4, 0);
    setDisease(static_cast<int>(s), 0, 0);
  }
  int players = 0;
  for (int r = 0; r < kRows; ++r) {
    ASSERT_EQ(rows[static_cast<size_t>(r)].size(), static_cast<size_t>(kColumns)) << "row " << r;
    for (int c = 0; c < kColumns; ++c) {
      const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      // Border cells become wall whatever their character, which is how SetUp's board of dots gets
      // its frame. Only '+' is tested earlier and would put a brick there.
      const bool border = r == 0 || c == 0 || r == kRows - 1 || c == kColumns - 1;
      set(blockGrid, static_cast<uint64_t>(r * 32 + c), ch == '+' ? 2 : ch == '#' || border ? 1 : 0);
      set(itemGrid, static_cast<uint64_t>(r * 32 + c), itemFor(ch));
      if (ch >= '0' && ch <= '7') {
        putPlayer(ch - '0', c, r);
        // The count is the highest slot plus one, not the number of digits drawn. A board with
        // only '1' has a player count of 2, and slot 0 keeps state 0.
        players = std::max(players, ch - '0' + 1);
      }
    }
  }
  set(playerCount, players);
  // Monsters need a second pass because their first slot is known only once every digit has been
  // seen; an 'M' may stand before a player in reading order. Monsters beyond the last slot are
  // left out.
  int monster = players;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (ch == 'M' && monster < static_cast<int>(kSlotCount)) putMonster(monster++, c, r);
      if (ch == 'o') bomb(c, r);
    }
  }
  set(monsterCount, monster - players);
}

void BotTest::bomb(int column, int row, BombSpec spec) {
  for (uint32_t s = 0; s < kBombSlots; ++s) {
    const uint32_t at = bombAt(s);
    // A zero timer marks a free entry, so spec.timer must not be 0, or the next bomb would take
    // the same entry. With every entry in use, nothing is written.
    if (peek<uint32_t>(at + bomb_info::timer) != 0) continue;
    poke<uint32_t>(at + bomb_info::owner, spec.owner >= 0 ? get(bombRecordOffset, index(spec.owner)) : 0);
    poke<uint32_t>(at + bomb_info::timer, spec.timer);
    poke<uint32_t>(at + bomb_info::cell, static_cast<uint32_t>(row * 32 + column));
    poke<uint16_t>(at + bomb_info::flame, spec.length);
    poke<uint16_t>(at + bomb_info::remote, spec.remote ? 1 : 0);
    set(itemGrid, static_cast<uint64_t>(row * 32 + column), 1);
    set(bombCount, get(bombCount) + 1);
    return;
  }
}

void BotTest::analyse(BotTree& bot) {
  // Tests change the memory without advancing the frame, so cached grids are dropped first;
  // otherwise updateGrids() could work with those of an earlier board or another bot.
  invalidateSharedGrids();
  invalidateDangerCaches();
  bot.updateGrids();
}

uint8_t BotTest::key(int s, int key) {
  return peek<uint8_t>(key_group::key_offset(aiKeys.offset, static_cast<uint32_t>(s), static_cast<uint32_t>(key)));
}

std::vector<std::string> gridOf(const std::vector<Mark>& marks) {
  std::vector<std::string> rows(kRows, std::string(kColumns, '.'));
  // Marks are written in order, so a later one wins on the same cell. Their positions are not
  // checked and must lie on the board.
  for (const Mark& mark : marks) rows[static_cast<size_t>(mark.row)][static_cast<size_t>(mark.column)] = mark.ch;
  return rows;
}

std::vector<std::string> openBoard(const std::vector<Mark>& marks) {
  std::vector<std::string> rows(kRows, "#.................#");
  rows.front() = rows.back() = std::string(kColumns, '#');
  for (const Mark& mark : marks) rows[static_cast<size_t>(mark.row)][static_cast<size_t>(mark.column)] = mark.ch;
  return rows;
}

std::string boardText() {
  std::string text = "\n";
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const uint8_t block = blockCode(c, r);
      const uint8_t item = itemCode(c, r);
      char ch = block == 1 ? '#' : block != 0 ? '+' : '.';
      // Later checks overwrite earlier ones: a living player hides a bonus, flame, bomb or block,
      // and of several players on a cell the highest slot shows. Every bonus becomes 'b', which
      // board() would read as a free cell, so the kind of bonus is lost.
      if (item >= 1 && item <= 4) ch = 'o';
      if (isFlame(item)) ch = '*';
      if (isBonus(item)) ch = 'b';
      for (int s = 0; s < static_cast<int>(kSlotCount); ++s) {
        if (isAlive(s) && xPlayer(s) == c && yPlayer(s) == r) ch = s < playerSlots() ? static_cast<char>('0' + s) : 'M';
      }
      text += ch;
    }
    text += "\n";
  }
  return text;
}

std::string dump(const ColumnGrid<uint32_t>& grid) {
  // The dash is padded to the six characters that number() uses, so the columns stay aligned.
  return dumpGrid(grid, [](uint32_t v) { return v == kUnreachable ? std::string("     -") : number(v); });
}
std::string dump(const ColumnGrid<int32_t>& grid) { return dumpGrid(grid, [](int32_t v) { return number(v); }); }
std::string dump(const ColumnGrid<bool>& grid) {
  return dumpGrid(grid, [](bool v) { return std::string(v ? "X" : "."); });
}

}  // namespace blastra::bots::testing
