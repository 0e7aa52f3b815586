// The bomb update of a running round: slides, fuses, explosions and the four
// flame arms of each explosion.
#include "bombs.h"

#include <initializer_list>

#include "bomb_table.h"
#include "engine_log.h"
#include "engine_memory.h"
#include "sound_events.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint8_t kFallingWall = 11;
constexpr uint8_t kBumper = 66;
constexpr uint8_t kBrick = 2;
constexpr uint8_t kBurningBrick = 3;
constexpr uint8_t kFlameCentre = 5;
constexpr uint8_t kBurningBonus = 194;
constexpr uint32_t kSpareOwnerWord = 133;

uint32_t field32(uint32_t slot, uint32_t field) { return peek<uint32_t>(bombAt(slot) + field); }
int16_t field16(uint32_t slot, uint32_t field) { return peek<int16_t>(bombAt(slot) + field); }
void set32(uint32_t slot, uint32_t field, uint32_t value) { poke<uint32_t>(bombAt(slot) + field, value); }
void set16(uint32_t slot, uint32_t field, int32_t value) { poke<int16_t>(bombAt(slot) + field, static_cast<int16_t>(value)); }
bool on_board(int64_t cell) { return cell >= 0 && cell < kBoardLayerSize; }
// Off the board counts as a plain block, which stops a slide; `item_at` reports an empty cell
// there.
uint8_t block_at(int64_t cell) { return on_board(cell) ? get(blockGrid, cell) : 1; }
uint8_t item_at(int64_t cell) { return on_board(cell) ? get(itemGrid, cell) : 0; }
uint8_t pan_of(uint32_t cell) { return get(panTable, cell & 31); }

// Works through the fuse instead of calling `explode`, so chains do not recurse. A bomb later in
// the table than the one being updated goes off in the same `bombUpdate`, an earlier one in the
// next. The remote field is cleared because a 1 there would hold the fuse.
void set_off(uint32_t slot) {
  set32(slot, bomb_info::timer, 1);
  set16(slot, bomb_info::remote, 0);
}

struct Axis {
  uint32_t direction_field;
  uint32_t offset_field;
  int32_t step;
  Area offsets;
};
constexpr Axis kHorizontal{bomb_info::slideX, bomb_info::offsetX, 1, slideOffsetX};
constexpr Axis kVertical{bomb_info::slideY, bomb_info::offsetY, 32, slideOffsetY};

// Both offsets are cleared first because a cell shows a shift along one axis at a time. The signed
// offset is stored as a byte, -8 as 248, and `boardAnimationPass` reads it back as signed.
void show_offset(uint32_t slot, const Axis& axis, int32_t offset) {
  uint32_t cell = field32(slot, bomb_info::cell);
  if (!on_board(cell)) return;
  set(slideOffsetX, cell, 0);
  set(slideOffsetY, cell, 0);
  set(axis.offsets, cell, static_cast<uint8_t>(offset));
}

void stop(uint32_t slot, const Axis& axis) {
  set16(slot, axis.direction_field, 0);
  postSound(0, pan_of(field32(slot, bomb_info::cell)), alternatingLevel(40));
}

// One pixel of a bomb sliding by `direction` (+1 or -1) along `axis`.
void slide_pixel(uint32_t slot, const Axis& axis, int32_t direction) {
  uint32_t cell = field32(slot, bomb_info::cell);
  int64_t next = int64_t{cell} + direction * axis.step;
  int32_t offset = field16(slot, axis.offset_field);
  if (offset == 0) {
    uint8_t ahead = item_at(next);
    // Tested before the other blocks, as 66 is not 0 either. The bomb still goes one pixel ahead,
    // and the reversed direction then brings it back to the centre.
    if (block_at(next) == kBumper) {
      set16(slot, axis.direction_field, -direction);
      postSound(3, pan_of(cell), alternatingLevel(45));
    } else if (block_at(next) != 0 || get(presenceGrid, cell) == 1) {
      return stop(slot, axis);
    } else if (ahead >= 1 && ahead <= 4) {
      // When two bombs meet, this one only stops; the other is set off if it is sliding too.
      uint32_t other;
      if (findBombOnCell(static_cast<uint32_t>(next), &other) &&
          (field16(other, bomb_info::slideX) != 0 || field16(other, bomb_info::slideY) != 0)) {
        set_off(other);
      }
      return stop(slot, axis);
    } else if (ahead >= 55) {
      return stop(slot, axis);
    }
    offset += direction;
  } else {
    offset += direction;
    // Eight pixels is the cell edge. Sliding right, 7 becomes 8: the bomb now belongs to the next
    // cell with offset -8, the same place on the screen, and runs on up to 0.
    if (offset == 8 * direction) {
      // A flame or any other item on the next cell keeps the bomb on its own cell, one pixel short
      // of the edge, and sets it off.
      if (item_at(next) != 0) {
        offset = 7 * direction;
        set16(slot, axis.offset_field, offset);
        set_off(slot);
        show_offset(slot, axis, offset);
        return stop(slot, axis);
      }
      offset = -8 * direction;
      set(itemGrid, next, get(itemGrid, cell));
      set(itemGrid, cell, 0);
      set32(slot, bomb_info::cell, static_cast<uint32_t>(next));
    }
  }
  set16(slot, axis.offset_field, offset);
  // Needs the cell field already updated, since the offset is written to the cell stored there.
  show_offset(slot, axis, offset);
}

void slide_step(uint32_t slot) {
  for (int pass = 0; pass < 2; ++pass) {
    for (const Axis* axis : {&kHorizontal, &kVertical}) {
      for (int32_t direction : {+1, -1}) {
        if (field16(slot, axis->direction_field) == direction) slide_pixel(slot, *axis, direction);
      }
    }
  }
}

// One flame arm of `reach` cells from `cell`; false ends it early.
void flame_arm(uint32_t cell, int32_t step, uint32_t reach, uint8_t middle, uint8_t end) {
  int64_t at = cell;
  // With a reach of 3, cells 1 and 2 get the middle code and cell 3 the end code. An arm stopped
  // early has no end piece, and a reach of 0 gives no arm.
  for (uint32_t k = 1; k <= reach; ++k) {
    at += step;
    if (!on_board(at)) return;
    uint8_t block = get(blockGrid, at);
    if (block != 0) {
      if (block == kBrick) set(blockGrid, at, kBurningBrick);
      return;
    }
    uint8_t item = get(itemGrid, at);
    if (item >= 1 && item <= 4) {
      uint32_t other;
      if (findBombOnCell(static_cast<uint32_t>(at), &other)) set_off(other);
      return;
    }
    if (item >= 54 && item <= kBurningBonus) {
      postSound(4, pan_of(static_cast<uint32_t>(at)), alternatingLevel(40));
      set(itemGrid, at, kBurningBonus);
      return;
    }
    // Codes 5 to 11 are the centre of another explosion and stop the arm; the flames of other arms
    // are overwritten.
    if (item >= kFlameCentre && item <= 11) return;
    set(itemGrid, at, k == reach ? end : middle);
  }
}

// The owner's stock gets the bomb back; an owner that is no player's record
// (nor the spare word of nobody's bombs) is left alone.
void return_to_owner(uint32_t owner) {
  bool known = owner == kSpareOwnerWord;
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) known |= owner == get(bombRecordOffset, slot);
  if (!known) {
    log_error("bombs: owner 0x%x is no player's bomb record\n", owner);
    return;
  }
  poke<uint32_t>(owner, peek<uint32_t>(owner) + 1);
}

void explode(uint32_t slot) {
  set(bombCount, get(bombCount) - 1);
  uint32_t cell = field32(slot, bomb_info::cell);
  bool crushed = block_at(cell) == kFallingWall;
  if (!crushed && on_board(cell)) {
    set(itemGrid, cell, kFlameCentre);
    postSound(2, pan_of(cell), alternatingLevel(40));
  }
  return_to_owner(field32(slot, bomb_info::owner));
  if (!crushed && on_board(cell)) {
    auto reach = static_cast<uint16_t>(field16(slot, bomb_info::flame));
    // Each of these codes starts a run of seven in the board animation, which lets the flames burn
    // out there.
    flame_arm(cell, -32, reach, 33, 40);
    flame_arm(cell, +32, reach, 33, 47);
    flame_arm(cell, +1, reach, 12, 26);
    flame_arm(cell, -1, reach, 12, 19);
  }
  fill_bytes(bombAt(slot), 0, kBombInfoSize);
}

}  // namespace

bool findBombOnCell(uint32_t cell, uint32_t* slot) {
  for (uint32_t candidate = 0; candidate < kBombSlots; ++candidate) {
    // A cleared record has cell 0, so without the timer test a free slot would match a search for
    // cell 0.
    if (field32(candidate, bomb_info::timer) != 0 && field32(candidate, bomb_info::cell) == cell) {
      *slot = candidate;
      return true;
    }
  }
  return false;
}

void bombUpdate() {
  for (uint32_t slot = 0; slot < kBombSlots; ++slot) {
    if (field32(slot, bomb_info::timer) == 0) continue;
    slide_step(slot);
    // Read after the slide, so the bomb's new cell counts. A falling wall overrides a remote hold
    // and cuts the fuse to 1, which the countdown below takes to 0 in this same frame.
    if (block_at(field32(slot, bomb_info::cell)) == kFallingWall) {
      set_off(slot);
    } else if (field16(slot, bomb_info::remote) == 1) {
      continue;
    }
    uint32_t fuse = field32(slot, bomb_info::timer) - 1;
    set32(slot, bomb_info::timer, fuse);
    if (fuse == 0) explode(slot);
  }
}

}  // namespace blastra
