/*
 * Works out which cells threaten a player, from bombs, flames, sick players, monsters, dead ends
 * and the closing board. The bomb step clears the flame and danger grids, so it has to run before
 * the other steps that mark danger. Territories and the two reachability answers are kept with the
 * frame number they were built in and reused within that frame. Their searches share one scratch
 * travel grid, so each result must be used before the next search starts.
 */
#include "danger_grids.h"

#include <array>

#include "accessors.h"
#include "engine_memory.h"
#include "grid_functions.h"
#include "travel_costs.h"

namespace blastra::bots {
namespace {

using namespace layout;

// The grids of a search that ignores flames and dangers.
const ColumnGrid<uint32_t> kNoFlames{};
const ColumnGrid<bool> kNoDangers{};

// Scratch grid of the monster and reachability searches.
travelCostGrid scratch;

// Cells of confined monsters, the same for every bot, so one build serves all slots in a frame.
struct Territories {
  ColumnGrid<bool> cells;
  uint32_t frame = 0;
};
Territories territories;

struct Reach {
  uint32_t frame = 0;
  bool answer = false;
};
std::array<Reach, kSlotCount> reachedByMonster;
std::array<Reach, kSlotCount> reachesEnemy;

void markCross(ColumnGrid<bool>& danger, int column, int row, int length) {
  forEachFlameCell(column, row, length, [&](int c, int r, int) { danger.at(c, r) = true; });
}

// Flame times use 0 for no known flame, so a remote bomb, whose time is 0, marks its cross in the
// danger grid instead. A timer of 40 gives 168; if an earlier bomb's flame reaches the centre at
// 138, this bomb and its arms take 138. Only bombs already added are seen, so list order matters.
void addBombFlames(const BombView& bomb, ColumnGrid<uint32_t>& flame, ColumnGrid<bool>& danger) {
  uint32_t time = bomb.remote ? 0 : bomb.timer + 128;
  uint32_t& centre = flame.at(bomb.column, bomb.row);
  // A bomb already under a flame goes off with it.
  if (centre != 0 && centre < time) time = centre;
  centre = time;
  if (time == 0) markCross(danger, bomb.column, bomb.row, bomb.length);
  forEachFlameCell(bomb.column, bomb.row, bomb.length, [&](int c, int r, int distance) {
    uint32_t& cell = flame.at(c, r);
    // The centre was set above; the arms keep the earliest non-zero time unless this bomb's time
    // is 0.
    if (distance > 0 && (cell == 0 || cell > time)) cell = time;
  });
}

// Marks the player's cell and its four neighbours, not the diagonals.
void markSickPlayer(ColumnGrid<bool>& danger, int column, int row) {
  danger.at(column, row) = true;
  for (Direction d : kSearchOrder) {
    if (onBoard(column + stepColumn(d), row + stepRow(d))) danger.at(column + stepColumn(d), row + stepRow(d)) = true;
  }
}

// Looks at the cell itself and the eight around it. The caller passes inner cells only, which
// keeps these lookups on the board.
bool enemyAround(int p, int column, int row) {
  for (int r = row - 1; r <= row + 1; ++r) {
    for (int c = column - 1; c <= column + 1; ++c) {
      if ((playerGridAt(c, r) & enemyMask(p)) != 0) return true;
    }
  }
  return false;
}

// A dead end is accepted when its item is in one of these ranges (84 to 93 are the invincibility
// bonuses) or while the player has any invincibility left.
bool fearsCulDeSac(int p, int column, int row) {
  const uint8_t item = itemCode(column, row);
  if ((item >= 84 && item <= 103) || (item >= 164 && item <= 193)) return false;
  return invincibility(p) == 0;
}

void rebuildTerritories() {
  territories.cells.fill(false);
  for (int slot = 0; slot < static_cast<int>(kSlotCount); ++slot) {
    if (!isLivingMonster(slot)) continue;
    updateTravelGrid(slot, true, scratch, kNoFlames, kNoDangers);
    int reachable = 0;
    for (int c = 0; c < kColumns; ++c) {
      for (int r = 0; r < kRows; ++r) reachable += scratch.cost.at(c, r) != kUnreachable;
    }
    // A monster that can reach four cells or fewer claims all of them; with five or more it claims
    // none.
    if (reachable >= 5) continue;
    for (int c = 0; c < kColumns; ++c) {
      for (int r = 0; r < kRows; ++r) {
        if (scratch.cost.at(c, r) != kUnreachable) territories.cells.at(c, r) = true;
      }
    }
  }
  territories.frame = get(frameNumber);
}

// Whether some cell p can walk to (threats ignored) passes `holds`.
template <typename Holds>
bool reachableCellHolds(int p, Holds&& holds) {
  // The search result lives in the shared scratch grid, so `holds` must not start another search.
  updateTravelGrid(p, true, scratch, kNoFlames, kNoDangers);
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      if (scratch.cost.at(c, r) != kUnreachable && holds(c, r)) return true;
    }
  }
  return false;
}

template <typename Compute>
bool cachedReach(std::array<Reach, kSlotCount>& cache, int p, Compute&& compute) {
  // An invalid slot or a dead player answers false without touching the cache.
  if (p < 0 || p >= static_cast<int>(kSlotCount) || !isAlive(p)) return false;
  Reach& entry = cache[static_cast<size_t>(p)];
  if (!builtThisFrame(entry.frame)) {
    entry.answer = compute();
    entry.frame = get(frameNumber);
  }
  return entry.answer;
}

}  // namespace

void updateFlameAndDangerGridsWithBombs(int p, ColumnGrid<uint32_t>& flameGrid, ColumnGrid<bool>& dangerGrid) {
  flameGrid.fill(0);
  dangerGrid.fill(false);
  const BombList bombs = usedBombs();
  for (int i = 0; i < bombs.count; ++i) addBombFlames(bombs.bombs[i], flameGrid, dangerGrid);
  for (int i = 0; i < playerSlots(); ++i) {
    // Another living player with a remote and some invincibility is treated as a remote bomb at
    // its own cell, so its whole cross becomes danger.
    if (i == p || !isAlive(i) || !hasRemote(i) || invincibility(i) == 0) continue;
    if (!onBoard(xPlayer(i), yPlayer(i))) continue;
    addBombFlames(BombView{xPlayer(i), yPlayer(i), 0, static_cast<uint16_t>(flameSize(i)), true, i}, flameGrid,
                  dangerGrid);
  }
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      // Done last, so a burning cell replaces any bomb time with 128, the same value as a bomb
      // whose timer is 0.
      if (isFlame(itemCode(c, r))) flameGrid.at(c, r) = 128;
    }
  }
}

void updateDangerGridWithMonstersSickPlayersAndCulDeSacs(int p, ColumnGrid<bool>& dangerGrid) {
  for (int i = 0; i < playerSlots(); ++i) {
    if (i != p && isAlive(i) && hasAnyDisease(i) && onBoard(xPlayer(i), yPlayer(i)))
      markSickPlayer(dangerGrid, xPlayer(i), yPlayer(i));
  }
  for (int slot = 0; slot < static_cast<int>(kSlotCount); ++slot) {
    if (isLivingMonster(slot) && onBoard(xPlayer(slot), yPlayer(slot)))
      dangerGrid.at(xPlayer(slot), yPlayer(slot)) = true;
  }
  const bool closing = isInTheApocalypse() != 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // The branch order sets precedence: closing cells stay dangerous even to an invincible
      // player.
      if (closing && apocalypseCounter(c, r) <= 63) {
        dangerGrid.at(c, r) = true;
      } else if (invincibility(p) > 128) {
        // Above 128, invincibility also wipes the bomb, sick player and monster marks made
        // earlier; at exactly 128 they stay.
        dangerGrid.at(c, r) = false;
      } else if (r > 0 && r < kRows - 1 && c > 0 && c < kColumns - 1 && enemyAround(p, c, r) && isCellCulDeSac(c, r) &&
                 fearsCulDeSac(p, c, r)) {
        dangerGrid.at(c, r) = true;
      }
    }
  }
}

// Runs after the invincibility wipe in the bot's update, so these marks hold for an invincible
// player too.
void updateDangerGridWithMonster4CellsTerritories(ColumnGrid<bool>& dangerGrid) {
  if (!builtThisFrame(territories.frame)) rebuildTerritories();
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      if (territories.cells.at(c, r)) dangerGrid.at(c, r) = true;
    }
  }
}

void updateMonsterIsComingGrid(CellTable<bool>& grid) {
  grid.fill(false);
  for (int slot = 0; slot < static_cast<int>(kSlotCount); ++slot) {
    if (!isLivingMonster(slot)) continue;
    const int cell = dangerousCellForMonster(slot);
    // The check drops -1, the value for no cell, which would otherwise index outside the table.
    if (isCellIndex(cell)) grid[static_cast<size_t>(cell)] = true;
  }
}

bool canPlayerBeReachedByMonster(int p) {
  return cachedReach(reachedByMonster, p,
                     [p] { return reachableCellHolds(p, [](int c, int r) { return monsterInCell(c, r); }); });
}

bool canPlayerReachEnemy(int p) {
  return cachedReach(reachesEnemy, p, [p] {
    return reachableCellHolds(p, [p](int c, int r) {
      // Enemies on the outermost rows and columns do not count as reachable.
      const bool inner = r >= 1 && r <= kRows - 2 && c >= 1 && c <= kColumns - 2;
      return inner && (playerGridAt(c, r) & enemyMask(p)) != 0;
    });
  });
}

// A restored game can return to a frame number already stamped here, and old results would then
// pass for current ones.
void invalidateDangerCaches() {
  territories.frame = 0;
  for (Reach& entry : reachedByMonster) entry.frame = 0;
  for (Reach& entry : reachesEnemy) entry.frame = 0;
}

}  // namespace blastra::bots
