// What every computer player reads off the board first: who stands where
// (by team bit), which cells hold bombs, the flame cross of a bomb, and small
// predicates over cells. The player and bomb grids are shared by all bots and
// rebuilt at most once per engine frame (keyed by `frameNumber`; a stored
// frame of 0 always counts as stale). Front end's thread only.
#pragma once

#include <cstdint>

#include "bot_board.h"

namespace blastra::bots {

inline constexpr uint32_t kMonsterBit = 0x100;
inline constexpr uint32_t kPlayerTeamBits = 0xFF;

// A bomb as the computer players see it (a used bomb-table slot, or a bomb
// a remote-holding invincible player could fire under itself at any moment).
struct BombView {
  int column;
  int row;
  uint32_t timer;
  uint16_t length;
  bool remote;
  int owner;  // player slot 0..7, or -1 when the owner field names no player
};

// Team bit of slot p: 1 << playerTeam (modulo 32) for a player, the monster
// bit for a slot at or past `playerCount`.
uint32_t teamBit(int p);

// Bits of p's enemies: every bit but p's own.
uint32_t enemyMask(int p);

// Player slots (0 .. playerCount-1, at most 8) and the slots after them.
int playerSlots();
bool isLivingMonster(int slot);

// Forgets every shared cache, so the next question rebuilds it. Needed when
// the engine memory changes under an unchanged frame number (a restored
// state, a restarted engine).
void invalidateSharedGrids();

// Whether a cache stamped with `frame` was built in this engine frame.
bool builtThisFrame(uint32_t frame);

// The four player grids, per cell index, rebuilt unless from this frame.
void updatePlayerGrid();
uint32_t playerGridAt(int column, int row);
uint32_t killablePlayerGridAt(int column, int row);
uint8_t humanPlayerAt(int column, int row);
int32_t victoriesGridAt(int column, int row);

bool monsterInCell(int column, int row);
bool playerInCell(int column, int row);
bool bombInCell(int column, int row);

// Bonus type 1..12 of the item there, 0 for none.
int bonusInCell(int column, int row);

bool isCellCulDeSac(int column, int row);
bool somethingThatIsNoTABombAndThatWouldStopPlayer(int column, int row);
bool isPlayerFastestToCell(int p, int column, int row);
bool isSameTeamTwoFastestToCell(int column, int row);

// The used bomb slots in table order (at most 247, stopping after
// `bombCount` of them). The array is shared and valid until the next call.
struct BombList {
  const BombView* bombs;
  int count;
};
BombList usedBombs();

// Calls visit(column, row, distance) for each cell of the flame cross of
// length `length` around (column, row): the centre at distance 0, then the
// arms left, up, right, down. An arm stops after the first cell holding a
// bonus or a block that stops flames (that cell included).
// An arm reaches column 0 going left and row 0 going up, but only column 17
// going right and row 11 going down.
inline constexpr bool insideFlameReach(Direction arm, int column, int row) {
  switch (arm) {
    case Direction::left: return column >= 0;
    case Direction::up: return row >= 0;
    case Direction::right: return column <= kColumns - 2;
    case Direction::down: return row <= kRows - 2;
  }
  return false;
}

template <typename Visit>
void forEachFlameCell(int column, int row, int length, Visit&& visit) {
  if (!onBoard(column, row)) return;
  visit(column, row, 0);
  for (Direction arm : {Direction::left, Direction::up, Direction::right, Direction::down}) {
    for (int distance = 1; distance <= length; ++distance) {
      const int c = column + stepColumn(arm) * distance;
      const int r = row + stepRow(arm) * distance;
      if (!insideFlameReach(arm, c, r) || !onBoard(c, r)) break;
      visit(c, r, distance);
      if (isBonus(itemCode(c, r)) || stopsPlayersAndFlames(blockCode(c, r))) break;
    }
  }
}

}  // namespace blastra::bots
