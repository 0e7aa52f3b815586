// Accessors about one player slot and the rules of its speed and position.
#include "accessors.h"
#include "engine_memory.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kFirstComputerCode = 64;
constexpr uint32_t kLastComputerCode = 128;
enum Disease : uint16_t { none = 0, fast = 1, slow = 2, diarrhoea = 3, inverted = 4, constipation = 5, smallFlame = 6 };
// Word positions inside one slot's group of kBombRecordWords words in bombRecord.
enum BombWord : uint32_t { stock = 0, flame = 1, remote = 4 };

uint32_t slot(int p) { return static_cast<uint32_t>(p); }
uint32_t bomb_word(int p, BombWord word) { return get(bombRecord, slot(p) * kBombRecordWords + word); }
// playerDisease holds two words per slot, kind then time: slot 3 has its kind at 6 and its time at
// 7.
uint16_t disease(int p) { return get(playerDisease, slot(p) * 2); }
bool has_rollers(int p) { return get(rollersBonus, slot(p)) == 1; }

// Index into the speed tables: 0 normal, 1 fast, 2 slow.
int speed_class(int p) {
  uint16_t kind = disease(p);
  if (kind == fast) return 1;
  if (kind == slow) return 2;
  return 0;
}

// Signed distance from the middle of a 16-pixel cell, from -7 to 8. With anchor 3, x = 4 gives 0.
int centre_offset(uint16_t coordinate, int anchor) { return ((coordinate + anchor) & 15) - 7; }

}  // namespace

int isAlive(int p) { return get(playerState, slot(p)) == kAlive; }
int isDead(int p) { return get(playerState, slot(p)) == kDead; }
// extraLives leaves out the life being played, hence the added one.
int nbLives(int p) { return isAlive(p) ? static_cast<int>(get(extraLives, slot(p)) + 1) : 0; }
int invincibility(int p) { return static_cast<int>(get(invincibilityTimer, slot(p))); }

// Both ends of the range count: codes 64 and 128 answer 1, 63 and 129 answer 0.
int isAIActiveForPlayer(int p) {
  uint32_t code = get(controlCode, slot(p));
  return code >= kFirstComputerCode && code <= kLastComputerCode;
}

int hasRemote(int p) { return bomb_word(p, remote) != 0; }
int hasPush(int p) { return get(pushBonus, slot(p)) == 1; }
int hasRollers(int p) { return has_rollers(p); }
int hasTriBomb(int p) { return get(triBombBonus, slot(p)) == 1; }
// The disease overrides the stored flame length without changing it, so the old length returns
// with the cure.
int flameSize(int p) { return disease(p) == smallFlame ? 1 : static_cast<int>(bomb_word(p, flame)); }
int hasAnyDisease(int p) { return disease(p) != none; }
int hasSpeedDisease(int p) { return disease(p) == fast; }
int hasSlowDisease(int p) { return disease(p) == slow; }
int hasDiarrheaDisease(int p) { return disease(p) == diarrhoea; }
int hasInvertedDisease(int p) { return disease(p) == inverted; }
int hasConstipationDisease(int p) { return disease(p) == constipation; }
int hasSmallBombDisease(int p) { return disease(p) == smallFlame; }

// The added 3 moves the cell border: x = 12 is still column 0, x = 13 is column 1. yPlayer does
// the same with 14, so y = 17 is row 1 and y = 18 is row 2. isInMiddleOfCell uses the same two
// anchors and must stay in step.
int xPlayer(int p) { return (get(playerX, slot(p)) + 3) >> 4; }
int yPlayer(int p) { return (get(playerY, slot(p)) + 14) >> 4; }
// Cells are numbered along rows of 19: column 3 of row 2 is cell 41.
int cellPlayer(int p) { return yPlayer(p) * 19 + xPlayer(p); }

void setDisease(int p, int kind, int time) {
  set(playerDisease, slot(p) * 2, static_cast<uint16_t>(kind));
  set(playerDisease, slot(p) * 2 + 1, static_cast<uint16_t>(time));
}

int pixelsPerFrame(int p) {
  // Each shift is the base-2 logarithm of the matching framesToCrossACell entry. The slow disease
  // moves less than a pixel per frame, so 16 >> 6 and 16 >> 5 both give 0; code that divides by
  // this result must handle that, or use framesToCrossACell.
  static constexpr int kShift[2][3] = {{4, 2, 6}, {3, 1, 5}};
  return 16 >> kShift[has_rollers(p)][speed_class(p)];
}

int framesToCrossACell(int p) {
  static constexpr int kFrames[2][3] = {{16, 4, 64}, {8, 2, 32}};
  return kFrames[has_rollers(p)][speed_class(p)];
}

int isInMiddleOfCell(int p) {
  int dx = centre_offset(get(playerX, slot(p)), 3);
  int dy = centre_offset(get(playerY, slot(p)), 14);
  // A slow player moves less than a pixel per frame and so cannot skip the exact centre, with or
  // without rollers.
  if (disease(p) == slow) return dx == 0 && dy == 0;
  // Each tolerance is half the step of pixelsPerFrame, rounded down: steps of 1, 4, 2 and 8 pixels
  // allow 0, 2, 1 and 4. A player crossing the cell thus lands inside the window instead of
  // jumping over it.
  static constexpr int kTolerance[2][2] = {{0, 2}, {1, 4}};  // [rollers][fast]
  int tolerance = kTolerance[has_rollers(p)][disease(p) == fast];
  return -tolerance <= dx && dx <= tolerance && -tolerance <= dy && dy <= tolerance;
}

int nbBombsLeft(int p) {
  // bombsForbidden is the freeze that actionStep counts down.
  if (get(bombsForbidden) != 0 || disease(p) == constipation) return 0;
  // The same condition as isAboutToWin: no bombs while a win is pending.
  if (isGameActive() && get(roundTimer) < 100) return 0;
  return static_cast<int>(bomb_word(p, stock));
}

int bonusPlayerWouldLike(int p, int type) {
  // Types 6, 7, 8 and 12 are wanted only while the slot lacks that bonus, the first four listed
  // are never wanted, and other numbers, unknown ones included, answer 1.
  switch (type) {
    case 0:
    case 3:
    case 9:
    case 10: return 0;
    case 6: return bomb_word(p, remote) == 0;
    case 7: return get(pushBonus, slot(p)) != 1;
    case 8: return get(rollersBonus, slot(p)) != 1;
    case 12: return get(jumpBonus, slot(p)) != 1;
    default: return 1;
  }
}

int dangerousCellForMonster(int p) {
  int cell = cellPlayer(p);
  uint32_t turn = get(monsterTurnIndex, slot(p));
  // Four turn indices share one table entry, and the entry before the current one is read,
  // wrapping to 15 at the start: turns 0 to 3 read entry 15, 4 to 7 entry 0, 8 to 11 entry 1.
  uint32_t entry = turn < 4 ? 15 : (turn >> 2) - 1;
  // The directions 0, 8, 16 and 24 lead to the cell below, right, left and above; a row is 19
  // cells.
  switch (get(monsterTurnTable, entry)) {
    case 0: return cell + 19;
    case 8: return cell + 1;
    case 16: return cell - 1;
    case 24: return cell - 19;
    default: return 0;
  }
}

}  // namespace blastra
