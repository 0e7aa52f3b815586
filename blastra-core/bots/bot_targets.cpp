// The three targets of the behaviour tree (a bonus to fetch, a cell to bomb
// from, a cell to hide in) and the small questions the tick asks.
#include "accessors.h"
#include "bot.h"
#include "bot_buttons.h"
#include "grid_functions.h"

namespace blastra::bots {
namespace {

// Travel costs to bonuses the bot values highly are shrunk.
uint32_t costDivisor(int type) {
  switch (type) {
    case 4:
    case 6:
    case 7: return 4;
    case 5:
    case 8:
    case 12: return 8;
    default: return 1;
  }
}

// Bonuses of these types are taken away from a faster enemy even when
// unwanted.
bool takenForSafety(int type) { return type == 6 || type == 8 || type == 12; }

// Cell noise of a bot: spreads bots over cells of equal explosion score.
int noise(int column, int row, int player) { return (row + column + player) % 8; }

bool insideCentreBand(int offset) { return offset >= 4 && offset <= 10; }

}  // namespace

uint8_t Bot::calculateBestCellToPickUpBonus() const {
  const int p = playerIndex;
  int bestCell = kNoBonusCell;
  int bestScore = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const int type = bonusInCell(c, r);
      if (type == 0) continue;
      const bool fastest = isPlayerFastestToCell(p, c, r);
      if (!bonusPlayerWouldLike(p, type) && takenForSafety(type) && fastest && isSameTeamTwoFastestToCell(c, r))
        continue;
      const uint32_t cost = travelSafeGrid.cost.at(c, r);
      if (cost == kUnreachable) continue;
      const int shrunk = static_cast<int>(cost / costDivisor(type));
      const int score = shrunk < 100 || fastest ? static_cast<int>(kUnreachable) - shrunk : 0;
      if (score > bestScore) {
        bestScore = score;
        bestCell = cellIndex(c, r);
      }
    }
  }
  return static_cast<uint8_t>(bestCell);
}

int Bot::bestBonusCell() const {
  if (isAboutToWin() || cachedBestBonusCell >= kCellCount) return kNoCell;
  const int c = columnOf(cachedBestBonusCell);
  const int r = rowOf(cachedBestBonusCell);
  if (travelGrid.cost.at(c, r) == kUnreachable || !isSafeCell(c, r)) return kNoCell;
  return cachedBestBonusCell;
}

int Bot::bestCellToDropABomb() const {
  int bestCell = kNoCell;
  int64_t bestScore = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      int64_t explosion = static_cast<int64_t>(bestExplosionsGrid.at(c, r)) * 128;
      if (explosion < 1) continue;
      explosion += noise(c, r, playerIndex);
      const int64_t distance = travelGrid.cost.at(c, r) / 16 + 1;
      const int64_t score = explosion > distance ? explosion / distance : explosion;
      if (score > bestScore) {
        bestScore = score;
        bestCell = cellIndex(c, r);
      }
    }
  }
  return bestCell;
}

int Bot::bestSafeCell() const {
  int bestCell = getCurrentCell();
  int bestScore = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (somethingThatIsNoTABombAndThatWouldStopPlayer(c, r)) continue;
      const int cost = static_cast<int>(travelGrid.cost.at(c, r));
      // Preferably where a bomb would also do damage, then as near as possible.
      const int score = (bestExplosionsGrid.at(c, r) != 0 ? 2 * static_cast<int>(kUnreachable) : kUnreachable) - cost;
      if (score > bestScore && isSafeCell(c, r)) {
        bestScore = score;
        bestCell = cellIndex(c, r);
      }
    }
  }
  return bestCell;
}

bool Bot::amISafe() const {
  const int c = xPlayer(playerIndex);
  const int r = yPlayer(playerIndex);
  return onBoard(c, r) && isSafeCell(c, r);
}

bool Bot::isSafeCell(int column, int row) const {
  return !dangerGrid.at(column, row) && flameGrid.at(column, row) == 0 &&
         !monsterIsComingGrid[static_cast<size_t>(cellIndex(column, row))];
}

bool Bot::isSomewhatInTheMiddleOfCell() const {
  return insideCentreBand(offsetFromCentreX(playerIndex) + 7) && insideCentreBand(offsetFromCentreY(playerIndex) + 7);
}

int Bot::howManyBombsLeft() const { return nbBombsLeft(playerIndex); }

}  // namespace blastra::bots
