/*
 * Turns the engine's player slots and bomb table into per-cell grids and answers the bots'
 * questions about cells from them. The first question about players or bombs in a frame scans the
 * engine memory for that set; later ones in the same frame are plain lookups, so they describe the
 * board as it stood at that first scan. The two sets carry separate frame stamps and are rebuilt
 * independently. The walking-time comparisons at the end use no grid and read the player slots
 * each time.
 */
#include "grid_functions.h"

#include <cstdlib>

#include "accessors.h"
#include "bomb_table.h"
#include "engine_memory.h"
#include "player_slots.h"

namespace blastra::bots {
namespace {

using namespace layout;

struct PlayerGrids {
  CellTable<uint32_t> player;
  CellTable<uint32_t> killable;
  CellTable<uint8_t> human;
  CellTable<int32_t> victories;
  uint32_t frame = 0;
};
PlayerGrids players;

// Only the first `count` entries of `used` belong to the current build; those after it may be left
// from earlier frames.
struct BombGrids {
  ColumnGrid<bool> lying;
  std::array<BombView, kBombSlots> used;
  int count = 0;
  uint32_t frame = 0;
};
BombGrids bombs;

// The owner field holds the position of a player's bomb record, so the slot is its distance from
// the first record divided by the record size: two records past the start gives slot 2. The first
// test is needed because the unsigned subtraction would wrap for a smaller value. A position
// inside a record or past the last slot gives -1.
int ownerSlot(uint32_t owner) {
  if (owner < bombRecord.offset) return -1;
  const uint32_t distance = owner - bombRecord.offset;
  const uint32_t recordBytes = kBombRecordWords * 4;
  if (distance % recordBytes != 0 || distance / recordBytes >= kSlotCount) return -1;
  return static_cast<int>(distance / recordBytes);
}

void rebuildBombs() {
  bombs.lying.fill(false);
  bombs.count = 0;
  const uint32_t wanted = get(bombCount);
  uint32_t seen = 0;
  for (uint32_t slot = 0; slot < kBombSlots && seen < wanted; ++slot) {
    const uint32_t at = bombAt(slot);
    const uint32_t timer = peek<uint32_t>(at + bomb_info::timer);
    // A zero timer marks a free slot. It is not counted in `seen`, so gaps in the table do not end
    // the scan early.
    if (timer == 0) continue;
    ++seen;
    // The cell is stored as row * 32 + column: 101 is column 5, row 3. The row width of 32 exceeds
    // the board's, so a stored value can name a column outside it, and such a bomb is dropped
    // before it can index the grid. It has still used up one of the `wanted` bombs.
    const uint32_t offset = peek<uint32_t>(at + bomb_info::cell);
    const int column = static_cast<int>(offset % 32);
    const int row = static_cast<int>(offset / 32);
    if (!onBoard(column, row)) continue;
    bombs.lying.at(column, row) = true;
    bombs.used[static_cast<size_t>(bombs.count++)] = BombView{column,
                                                              row,
                                                              timer,
                                                              peek<uint16_t>(at + bomb_info::flame),
                                                              peek<uint16_t>(at + bomb_info::remote) != 0,
                                                              ownerSlot(peek<uint32_t>(at + bomb_info::owner))};
  }
  bombs.frame = get(frameNumber);
}

void updateBombGrid() {
  if (!builtThisFrame(bombs.frame)) rebuildBombs();
}

size_t tableIndex(int column, int row) { return static_cast<size_t>(cellIndex(column, row)); }

// One of the player grids at a cell, rebuilt first unless from this frame.
template <typename T>
T playerTableAt(CellTable<T> PlayerGrids::*table, int column, int row) {
  // Outside the board nobody stands anywhere; the test also keeps the index inside the table.
  if (!onBoard(column, row)) return 0;
  updatePlayerGrid();
  return (players.*table)[tableIndex(column, row)];
}

// Frames slot i needs to walk straight to (column, row), ignoring obstacles.
int64_t straightTime(int i, int column, int row) {
  // Columns plus rows, since walks are not diagonal: 3 columns and 2 rows away at 8 frames a cell
  // is 40 frames.
  const int64_t cells = std::abs(column - xPlayer(i)) + std::abs(row - yPlayer(i));
  return cells * framesToCrossACell(i);
}

}  // namespace

int playerSlots() { return static_cast<int>(playerSlotCount()); }

bool isLivingMonster(int slot) { return slot >= playerSlots() && slot < static_cast<int>(kSlotCount) && isAlive(slot); }

uint32_t teamBit(int p) {
  if (p >= playerSlots()) return kMonsterBit;
  // The modulo keeps the shift below 32, past which it would be undefined.
  return 1u << (get(playerTeam, static_cast<uint64_t>(p)) % 32);
}

// For a player the monster bit stays set, so monsters count as enemies; teammates share the
// cleared bit and do not.
uint32_t enemyMask(int p) { return ~teamBit(p); }

void invalidateSharedGrids() {
  players.frame = 0;
  bombs.frame = 0;
}

// While the engine's frame number is itself 0, nothing counts as built and each question rebuilds
// its grids.
bool builtThisFrame(uint32_t frame) { return frame != 0 && frame == get(frameNumber); }

void updatePlayerGrid() {
  if (builtThisFrame(players.frame)) return;
  players.player.fill(0);
  players.killable.fill(0);
  players.human.fill(0);
  players.victories.fill(0);
  for (int i = 0; i < playerSlots(); ++i) {
    if (!isAlive(i) || !onBoard(xPlayer(i), yPlayer(i))) continue;
    const size_t c = tableIndex(xPlayer(i), yPlayer(i));
    // Several players can share a cell, so their bits are combined rather than overwritten.
    players.player[c] |= teamBit(i);
    if (!isAIActiveForPlayer(i)) players.human[c] = 1;
    if (invincibility(i) < 128) players.killable[c] = players.player[c];
    // The cell keeps the highest count, not the sum: players with 2 and 5 victories give 5.
    if (victories(i) > players.victories[c]) players.victories[c] = victories(i);
  }
  // Monsters enter the player grid only. They come after the killable masks were copied, so a
  // monster sharing a cell with a player adds nothing to the killable mask.
  for (int i = playerSlots(); i < static_cast<int>(kSlotCount); ++i) {
    if (isAlive(i) && onBoard(xPlayer(i), yPlayer(i)))
      players.player[tableIndex(xPlayer(i), yPlayer(i))] |= kMonsterBit;
  }
  players.frame = get(frameNumber);
}

uint32_t playerGridAt(int column, int row) { return playerTableAt(&PlayerGrids::player, column, row); }
uint32_t killablePlayerGridAt(int column, int row) { return playerTableAt(&PlayerGrids::killable, column, row); }
uint8_t humanPlayerAt(int column, int row) { return playerTableAt(&PlayerGrids::human, column, row); }
int32_t victoriesGridAt(int column, int row) { return playerTableAt(&PlayerGrids::victories, column, row); }

bool monsterInCell(int column, int row) { return (playerGridAt(column, row) & kMonsterBit) != 0; }
bool playerInCell(int column, int row) { return (playerGridAt(column, row) & kPlayerTeamBits) != 0; }

bool bombInCell(int column, int row) {
  if (!onBoard(column, row)) return false;
  updateBombGrid();
  return bombs.lying.at(column, row);
}

BombList usedBombs() {
  updateBombGrid();
  return BombList{bombs.used.data(), bombs.count};
}

int bonusInCell(int column, int row) {
  const uint8_t code = itemCode(column, row);
  // Ten codes per type: 54..63 are type 1, 87 gives 33 / 10 + 1 = 4, and 163 gives 11. Type 12
  // alone spans thirty codes.
  if (code >= 54 && code <= 163) return (code - 54) / 10 + 1;
  if (code >= 164 && code <= 193) return 12;
  return 0;
}

// A dead end has at most one open neighbour, so a fully enclosed cell counts too. The cell's own
// content is not looked at. Cells on the border rows and columns answer false, as some of their
// neighbours lie off the board.
bool isCellCulDeSac(int column, int row) {
  if (row == 0 || row > kRows - 2 || column == 0 || column > kColumns - 2) return false;
  int open = 0;
  for (Direction d : {Direction::down, Direction::up, Direction::left, Direction::right}) {
    const int c = column + stepColumn(d);
    const int r = row + stepRow(d);
    if (!stopsPlayersAndFlames(blockCode(c, r)) && !isDiseaseBonus(itemCode(c, r)) && !bombInCell(c, r)) ++open;
  }
  return open <= 1;
}

// Bombs are left out, so a caller that cares about them must also ask bombInCell.
bool somethingThatIsNoTABombAndThatWouldStopPlayer(int column, int row) {
  return stopsPlayersAndFlames(blockCode(column, row)) || isDiseaseBonus(itemCode(column, row)) ||
         monsterInCell(column, row);
}

// A tie goes to p, because only a strictly shorter time beats it: 40 frames against 40 is true, 32
// against 40 is false. Living teammates count as rivals as well.
bool isPlayerFastestToCell(int p, int column, int row) {
  const int64_t mine = straightTime(p, column, row);
  for (int i = 0; i < playerSlots(); ++i) {
    if (i != p && isAlive(i) && straightTime(i, column, row) < mine) return false;
  }
  return true;
}

bool isSameTeamTwoFastestToCell(int column, int row) {
  int first = -1;
  int second = -1;
  int64_t firstTime = 0;
  int64_t secondTime = 0;
  for (int i = 0; i < playerSlots(); ++i) {
    if (!isAlive(i)) continue;
    const int64_t time = straightTime(i, column, row);
    if (first < 0 || time < firstTime) {
      // The old leader moves to second place before being overwritten. With times 40, 24 and 32
      // for slots 0, 1 and 2, slot 1 takes the lead and pushes slot 0 to second, then slot 2
      // replaces slot 0 there.
      second = first;
      secondTime = firstTime;
      first = i;
      firstTime = time;
    } else if (second < 0 || time < secondTime) {
      second = i;
      secondTime = time;
    }
  }
  // With nobody alive the answer is true; a lone living player has no partner and gives false.
  if (first < 0) return true;
  if (second < 0) return false;
  return teamBit(first) == teamBit(second);
}

}  // namespace blastra::bots
