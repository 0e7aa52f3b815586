// Movement of player and monster slots: the pixel budget of a frame, the
// lane step that slides a slot round corners, and the cell test with its
// bomb kick.
#include "movement.h"

#include <algorithm>

#include "bomb_table.h"
#include "engine_memory.h"
#include "slot_cell.h"
#include "sound_events.h"
#include "sprite_choice.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint16_t kFast = 1;
constexpr uint16_t kSlow = 2;
constexpr uint16_t kInverted = 4;
constexpr uint32_t kSpeedWord = 3;
// A budget read from the save block never moves a slot more than a cell.
constexpr uint32_t kMostPixels = 16;
enum Direction : uint32_t { down = 0, right = 8, left = 16, up = 24 };

struct Slot {
  uint32_t index;
  int32_t x() const { return get(playerX, index); }
  int32_t y() const { return get(playerY, index); }
  void move(int32_t dx, int32_t dy) const {
    set(playerX, index, static_cast<uint16_t>(x() + dx));
    set(playerY, index, static_cast<uint16_t>(y() + dy));
  }
  uint32_t own_cell() const { return get(playerCell, index) - blockGrid.offset; }
};

// Kicks the bomb on `cell` along the push; answers whether the cell stays
// blocked (a started kick, or a bomb between cells) or is walked over.
bool kick(uint32_t cell, int32_t dx, int32_t dy) {
  uint32_t bomb;
  if (!findBombOnCell(cell, &bomb)) return true;
  uint32_t at = bombAt(bomb);
  if (peek<int16_t>(at + bomb_info::offsetX) != 0 || peek<int16_t>(at + bomb_info::offsetY) != 0) return true;
  bool horizontal = dx != 0;
  uint32_t column = cell & 31;
  if (!horizontal && (cell < 64 || cell >= 352)) return false;
  if (horizontal && (column == 1 || column == 17)) return false;
  poke<uint32_t>(at + bomb_info::slideX, 0);
  int32_t direction = horizontal ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
  poke<int16_t>(at + (horizontal ? bomb_info::slideX : bomb_info::slideY), static_cast<int16_t>(direction));
  postSound(13, get(panTable, column), alternatingLevel(34));
  return true;
}

// Whether the slot may enter the cell of the point (x + 3 + dx, y + 14 + dy).
bool free_at(const Slot& slot, int32_t dx, int32_t dy) {
  int32_t px = slot.x() + 3 + dx;
  int32_t py = slot.y() + 14 + dy;
  if (px < 0 || py < 0) return false;
  uint32_t cell = static_cast<uint32_t>(py >> 4) * 32 + static_cast<uint32_t>(px >> 4);
  if (cell >= kBoardLayerSize || get(blockGrid, cell) != 0) return false;
  uint8_t item = get(itemGrid, cell);
  if (item == 0 || item >= 5) return true;
  if (cell == slot.own_cell()) return true;
  if (get(pushBonus, slot.index) != 1) return false;
  return !kick(cell, dx, dy);
}

// Spends the pixel on the across axis unless the slot is on its lane;
// answers whether the along move may go on. `horizontal` moves along x.
bool lane_step(const Slot& slot, bool horizontal, int32_t ahead) {
  int32_t across = horizontal ? (slot.y() + 14) & 15 : (slot.x() + 3) & 15;
  if (across == 7) return true;
  auto test = [&](int32_t along, int32_t beside) {
    return horizontal ? free_at(slot, along, beside) : free_at(slot, beside, along);
  };
  auto shift = [&](int32_t by) { horizontal ? slot.move(0, by) : slot.move(by, 0); };
  int32_t to_centre = across >= 8 ? -1 : +1;
  if (test(ahead, 0)) {
    shift(to_centre);
    return false;
  }
  set(playerMoving, slot.index, 0);
  int32_t lean = across >= 8 ? 16 : -16;
  if (test(ahead, lean) && test(0, lean)) {
    shift(-to_centre);
  } else {
    shift(to_centre);
  }
  return false;
}

struct Move {
  bool horizontal;
  int32_t ahead;
  int32_t test_dx, test_dy;
  int32_t step_dx, step_dy;
};

void move_pixel(const Slot& slot) {
  Move move;
  switch (get(inputDir, slot.index)) {
    case right: move = {true, 16, 9, 0, 1, 0}; break;
    case left: move = {true, -16, -8, 0, -1, 0}; break;
    case up: move = {false, -16, 0, -8, 0, -1}; break;
    case down: move = {false, 16, 0, 9, 0, 1}; break;
    default: return;
  }
  if (!lane_step(slot, move.horizontal, move.ahead)) return;
  if (free_at(slot, move.test_dx, move.test_dy)) {
    slot.move(move.step_dx, move.step_dy);
  } else {
    set(playerMoving, slot.index, 0);
  }
}

// Pixels the slot may move this frame; 0 on a frame it does not move at all.
uint32_t pixel_budget(uint32_t index) {
  uint32_t frame = get(frameNumber);
  uint32_t speed = get(bombRecord, index * kBombRecordWords + kSpeedWord);
  uint32_t budget;
  switch (speed) {
    case 1:
      if ((frame & 7) != 0) return 0;
      budget = 1;
      break;
    case 2:
      if ((frame & 3) != 0) return 0;
      budget = 1;
      break;
    case 3: budget = 1; break;
    case 4: budget = 2; break;
    default: budget = std::min(speed, kMostPixels); break;
  }
  uint16_t disease = get(playerDisease, 2 * index);
  budget += get(rollersBonus, index) == 1 ? 1 : 0;
  if (disease == kFast) budget += 3;
  if (disease == kSlow && (frame & 3) != 0) return 0;
  return budget;
}

void invert_direction(uint32_t index) {
  uint32_t direction = get(inputDir, index);
  if (index >= get(playerCount) || get(playerDisease, 2 * index) != kInverted || direction >= kNoDirection) return;
  static constexpr uint32_t kOpposite[] = {up, 0, 0, 0, 0, 0, 0, 0, left, 0, 0, 0, 0, 0, 0, 0,
                                           right, 0, 0, 0, 0, 0, 0, 0, down};
  if (direction <= up && direction % 8 == 0) set(inputDir, index, kOpposite[direction]);
}

}  // namespace

void moveSlot(uint32_t index) {
  spriteChoice(index);
  if (get(playerState, index) != kAlive) return;
  invert_direction(index);
  uint32_t budget = pixel_budget(index);
  if (budget == 0) return;
  uint32_t freeze = get(freezeTimer, index);
  if (freeze != 0) {
    set(freezeTimer, index, freeze - 1);
    return;
  }
  set(playerMoving, index, 1);
  Slot slot{index};
  for (uint32_t pixel = 0; pixel < budget; ++pixel) move_pixel(slot);
  uint32_t cell = slotCell(index);
  set(playerCell, index, blockGrid.offset + cell);
}

}  // namespace blastra
