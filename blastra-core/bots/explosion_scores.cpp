#include "explosion_scores.h"

#include "accessors.h"
#include "danger_grids.h"
#include "grid_functions.h"

namespace blastra::bots {
namespace {

// How long the bot assumes its own bomb's flames last, in frames from now.
constexpr uint32_t kOwnFlameEnd = 384;

// A cell where the bot would be safe once its bomb is down, with the flame
// end the grid holds there.
bool escapesTo(uint32_t flameEnd, uint32_t arrival, bool dangerous) {
  return !dangerous && arrival != kUnreachable && (flameEnd == 0 || flameEnd < arrival);
}

int brickScore(int column, int row) {
  int score = stopsPlayersAndFlames(blockCode(column + 1, row)) ? 2 : 1;
  for (Direction d : {Direction::left, Direction::up, Direction::down}) {
    if (stopsPlayersAndFlames(blockCode(column + stepColumn(d), row + stepRow(d)))) ++score;
  }
  return score;
}

}  // namespace

int scoreForBombingCell(int p, int column, int row, int distance, bool onlyPlayers) {
  int score = 0;
  if ((killablePlayerGridAt(column, row) & ~(teamBit(p) | kMonsterBit)) != 0)
    score = humanPlayerAt(column, row) + victoriesGridAt(column, row) + 3;
  if (monsterInCell(column, row)) score += 4 * distance + 4;
  if (onlyPlayers) return score;
  if (bombInCell(column, row)) score += 2;
  if (isDiseaseBonus(itemCode(column, row))) score += 2;
  if (blockCode(column, row) == kBrick && (nbBombsLeft(p) > 1 || !canPlayerBeReachedByMonster(p)) &&
      (invincibility(p) <= 128 || !canPlayerReachEnemy(p))) {
    score += brickScore(column, row);
  }
  return score;
}

void updateBestExplosionGrid(int p, ColumnGrid<int32_t>& out, const travelCostGrid& travel,
                             const ColumnGrid<uint32_t>& flame, const ColumnGrid<bool>& danger) {
  // The escape test of each cell differs from this count only on the cells
  // its own cross covers, whose flames it takes to end at kOwnFlameEnd.
  int escapes = 0;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) escapes += escapesTo(flame.at(c, r), travel.cost.at(c, r), danger.at(c, r));
  }
  const int ownColumn = xPlayer(p);
  const int ownRow = yPlayer(p);
  const int length = flameSize(p);
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      const uint32_t arrival = travel.cost.at(c, r);
      const bool own = c == ownColumn && r == ownRow;
      if ((danger.at(c, r) && !own) || arrival == kUnreachable ||
          (flame.at(c, r) != 0 && flame.at(c, r) >= arrival) || bombInCell(c, r)) {
        out.at(c, r) = 0;
        continue;
      }
      int32_t total = 0;
      int escapesLeft = escapes;
      bool escapeUnderCross = false;
      forEachFlameCell(c, r, length, [&](int x, int y, int distance) {
        if (flame.at(x, y) == 0) total += scoreForBombingCell(p, x, y, distance, false);
        escapesLeft -= escapesTo(flame.at(x, y), travel.cost.at(x, y), danger.at(x, y));
        escapeUnderCross |= escapesTo(kOwnFlameEnd, travel.cost.at(x, y), danger.at(x, y));
      });
      out.at(c, r) = escapesLeft > 0 || escapeUnderCross ? total : -total;
    }
  }
}

}  // namespace blastra::bots
