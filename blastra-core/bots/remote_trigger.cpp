#include "remote_trigger.h"

#include "accessors.h"
#include "bot_board.h"
#include "explosion_scores.h"
#include "grid_functions.h"

namespace blastra::bots {
namespace {

// Passes over the other bombs that the marked flames would set off.
constexpr int kChainPasses = 4;

// The cells the remote bombs' flames would reach, and what they would hit.
struct Blast {
  ColumnGrid<bool> marks;
  int score = 0;
};

// Adds the enemies and monsters at one cell of a cross and marks the cell.
void updateScoreFunctionFunction(int p, int column, int row, int distance, Blast& blast) {
  blast.score += scoreForBombingCell(p, column, row, distance, true);
  blast.marks.at(column, row) = true;
}

void drawBombFlames(int p, const BombView& bomb, int length, Blast& blast) {
  forEachFlameCell(bomb.column, bomb.row, length,
                   [&](int c, int r, int distance) { updateScoreFunctionFunction(p, c, r, distance, blast); });
}

bool standsOnMark(int slot, const Blast& blast) {
  const int c = xPlayer(slot);
  const int r = yPlayer(slot);
  return onBoard(c, r) && blast.marks.at(c, r);
}

bool killableOnMark(int slot, const Blast& blast) { return standsOnMark(slot, blast) && invincibility(slot) < 128; }

}  // namespace

bool shouldActivateRemote(int p) {
  if (!hasRemote(p)) return false;
  static Blast blast;
  blast.marks.fill(false);
  blast.score = 0;
  const BombList bombs = usedBombs();
  for (int i = 0; i < bombs.count; ++i) {
    if (bombs.bombs[i].owner == p) drawBombFlames(p, bombs.bombs[i], flameSize(p), blast);
  }
  for (int pass = 0; pass < kChainPasses; ++pass) {
    for (int i = 0; i < bombs.count; ++i) {
      const BombView& bomb = bombs.bombs[i];
      if (bomb.owner == p || !blast.marks.at(bomb.column, bomb.row)) continue;
      // A bomb whose owner field names no player burns with its own length.
      drawBombFlames(p, bomb, bomb.owner >= 0 ? flameSize(bomb.owner) : bomb.length, blast);
    }
  }
  const uint32_t team = teamBit(p);
  bool enemyHit = false;
  for (int i = 0; i < playerSlots(); ++i) enemyHit |= isAlive(i) && teamBit(i) != team && standsOnMark(i, blast);
  if (isSuicideOK(p) && enemyHit) {
    int lives = 0;
    for (int i = 0; i < playerSlots(); ++i) {
      if (!isAlive(i) || teamBit(i) != team) continue;
      lives += nbLives(i) - (killableOnMark(i, blast) ? 1 : 0);
    }
    return lives != 0;
  }
  for (int i = 0; i < playerSlots(); ++i) {
    if (isAlive(i) && teamBit(i) == team && killableOnMark(i, blast)) return false;
  }
  return blast.score != 0;
}

}  // namespace blastra::bots
