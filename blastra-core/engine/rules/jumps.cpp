// The jump bonus: jump steps with their height tables, the jump start with
// its landing rules, and the shadow marks.
#include "jumps.h"

#include "engine_memory.h"
#include "slot_cell.h"
#include "sound_events.h"
#include "sprite_layout.h"

namespace blastra {
namespace {

using namespace layout;

enum State : uint32_t { none = 0, hop = 1, jump = 2, falling = 3 };
enum Direction : uint32_t { down = 0, right = 8, left = 16, up = 24 };

constexpr uint32_t kSteps = 64;
constexpr uint32_t kFallSteps = 32;
// Counters 48 down to 17 make 32 moving steps of one pixel, which is two cells of 16 pixels.
constexpr uint32_t kMoveLimit = 17;
constexpr uint32_t kLastMovingCounter = 48;
constexpr uint16_t kFast = 1;
constexpr uint32_t kRemoveRequest = 2;

// The jump phase shown at `counter` of a hop or jump.
sprite_layout::JumpPhase hop_phase(uint32_t counter) {
  // The counter runs down from 64, so 57 to 50 is the take-off and 14 to 7 the landing; both share
  // one phase, and the steps before and after them are crouched.
  if (counter >= 15 && counter <= 49) return sprite_layout::inTheAir;
  if ((counter >= 50 && counter <= 57) || (counter >= 7 && counter <= 14)) return sprite_layout::launching;
  return sprite_layout::crouched;
}

int32_t height_at(State state, uint32_t counter) {
  if (state == falling) return counter < fallHeights.count ? get(fallHeights, counter) : 0;
  if (hop_phase(counter) != sprite_layout::inTheAir) return 0;
  return get(state == hop ? hopHeights : jumpHeights, counter);
}

// Looks at no blocks itself and relies on the tests in `jumpStart`. `playerCell` holds an engine
// offset into `blockGrid`, not a cell number, and has to follow each pixel moved.
void move_pixel(uint32_t slot) {
  int32_t dx = 0;
  int32_t dy = 0;
  switch (get(inputDir, slot) & 0x7F) {
    case right: dx = 1; break;
    case left: dx = -1; break;
    case up: dy = -1; break;
    case down: dy = 1; break;
    default: return;
  }
  set(playerX, slot, static_cast<uint16_t>(get(playerX, slot) + dx));
  set(playerY, slot, static_cast<uint16_t>(get(playerY, slot) + dy));
  set(playerCell, slot, blockGrid.offset + slotCell(slot));
}

// Height and screen offset are zeroed first, so each early return leaves the slot shown on the
// ground.
void jump_step(uint32_t slot) {
  auto state = static_cast<State>(get(jumpState, slot));
  set(jumpScreenOffset, slot, 0);
  set(jumpHeight, slot, 0);
  uint32_t counter = get(jumpCounter, slot);
  if (state == none || state > falling) return;
  if (counter == 0) {
    // A fall that has ended waits for its request; a hop or jump without
    // steps left (only from a restored state) is over.
    if (state != falling) set(jumpState, slot, none);
    return;
  }
  set(jumpCounter, slot, --counter);
  if (counter == 0) {
    if (state == falling) {
      set(jumpRequest, slot, kRemoveRequest);
    } else {
      set(jumpState, slot, none);
    }
    return;
  }
  int32_t height = height_at(state, counter);
  set(jumpHeight, slot, height);
  set(jumpScreenOffset, slot, height * 320);
  if (state == jump && counter >= get(jumpMoveLimit, slot) && counter <= kLastMovingCounter) move_pixel(slot);
}

// Cells off the board block a jump; items, bombs and flames do not.
bool blocked(int64_t cell) { return cell < 0 || cell >= kBoardLayerSize || get(blockGrid, cell) != 0; }

struct Axis {
  int32_t step;        // cell offset of one cell in the jump direction
  bool vertical;
  uint32_t along;      // the anchor's offset in its cell along the jump, 7 = centre
  uint32_t across;     // and across it
  int32_t lean;        // cell offset toward the side the slot leans to
  bool centred_along;  // on the cell's centre line along the jump
};

Axis axis_of(uint32_t slot, uint32_t direction) {
  uint32_t x = get(playerX, slot);
  uint32_t y = get(playerY, slot);
  // Both offsets are 7 at the cell centre: x = 4 gives 4 + 3 = 7, and y = 9 gives 23 & 15 = 7. The
  // same 4 and 9 decide `centred_along`, so the constants have to change together.
  uint32_t horizontal_offset = (x + 3) & 15;
  uint32_t vertical_offset = (y + 14) & 15;
  Axis axis{};
  axis.vertical = direction == up || direction == down;
  axis.step = direction == right ? 1 : direction == left ? -1 : direction == down ? 32 : -32;
  axis.along = axis.vertical ? vertical_offset : horizontal_offset;
  axis.across = axis.vertical ? horizontal_offset : vertical_offset;
  // An offset of 7 leans to neither side but still yields -1 or -32 here; `jumpStart` uses the
  // lean only when `across` is not 7.
  axis.lean = axis.vertical ? (axis.across >= 8 ? 1 : -1) : (axis.across >= 8 ? 32 : -32);
  axis.centred_along = axis.vertical ? (y & 15) == 9 : (x & 15) == 4;
  return axis;
}

// Pixels the slot stands past its cell centre in the jump direction.
int32_t past_centre(const Axis& axis) {
  bool forward = axis.step > 0;
  return forward ? static_cast<int32_t>(axis.along) - 7 : 7 - static_cast<int32_t>(axis.along);
}

void refuse(uint32_t player) {
  if (get(inputDir, player) >= kNoDirection) return;  // the hop stays
  set(jumpCounter, player, 0);
  set(jumpState, player, none);
}

}  // namespace

void jumpSteps(uint32_t slot) {
  if (get(jumpBonus, slot) != 1) return;
  // Each step overwrites the height, so the last one is shown. With both extra steps a jump of 64
  // counts lasts 22 frames; once it has ended, the remaining steps of the frame return at once.
  jump_step(slot);
  if (get(rollersBonus, slot) == 1) jump_step(slot);
  if (get(playerDisease, 2 * slot) == kFast) jump_step(slot);
}

void jumpStart(uint32_t player) {
  if (get(inputAction, 4 * player + 2) != 1 || get(jumpBonus, player) != 1 || get(jumpState, player) != none) return;
  postSound(10, kCentrePan, 32);
  // The hop is set before the way is tested, so a plain return below leaves a hop in place, and
  // only `refuse` can cancel it.
  uint32_t direction = get(inputDir, player) & 0x7F;
  set(jumpCounter, player, kSteps);
  set(jumpState, player, hop);
  int64_t cell = slotCell(player);
  if ((direction == down && cell >= 321) || (direction == up && cell < 64)) return;
  Axis axis = axis_of(player, direction);
  int64_t landing = cell + 2 * axis.step;
  // A block on the next cell can be jumped over, but only from the centre line of the slot's own
  // cell.
  if (blocked(cell + axis.step) && !axis.centred_along) return refuse(player);
  if (blocked(landing)) return;
  // Off the centre line across the jump, the slot would also overlap the cell beside the landing,
  // so that one has to be free too.
  if (axis.across != 7 && blocked(landing + axis.lean)) return refuse(player);
  set(jumpState, player, jump);
  // Standing 3 pixels past the centre with the third cell blocked, the limit is 17 + 3 = 20.
  // Counters 48 to 20 then move 29 pixels, and 3 + 29 = 32 ends on the centre of the landing cell.
  int32_t past = past_centre(axis);
  bool shortened = blocked(cell + 3 * axis.step) && past > 0;
  set(jumpMoveLimit, player, kMoveLimit + (shortened ? past : 0));
}

void loseJumpBonus(uint32_t slot) {
  set(jumpState, slot, falling);
  set(jumpCounter, slot, kFallSteps);
}

uint32_t jumpSpriteSet(uint32_t slot) {
  uint32_t state = get(jumpState, slot);
  sprite_layout::JumpPhase phase = sprite_layout::riding;
  if (state == falling) {
    phase = sprite_layout::thrownOff;
  } else if (state == hop || state == jump) {
    phase = hop_phase(get(jumpCounter, slot));
  }
  return get(jumpSpriteSets, phase * kSlotCount + slot);
}

void mountMarks() {
  // Four bits per slot: code 3 in slot 2 adds 0x300. Slots without the jump bonus keep 0.
  uint32_t sizes = 0;
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    if (get(jumpBonus, slot) != 1) continue;
    uint32_t x = get(playerX, slot);
    uint32_t y = get(playerY, slot);
    uint32_t code;
    if (get(jumpState, slot) == falling) {
      uint32_t counter = get(jumpCounter, slot);
      static constexpr uint32_t kFallBands[] = {28, 25, 22, 19, 17, 15, 12, 9, 6};
      code = 13;
      // The first bound not above the counter wins: 20 fails 28, 25 and 22 and meets 19, band 3,
      // which gives code 7. Below 6 the code stays 13.
      for (uint32_t band = 0; band < 9; ++band) {
        if (counter >= kFallBands[band]) {
          code = 4 + band;
          break;
        }
      }
      set(jumpShadowPos, slot, static_cast<uint16_t>(sprite_layout::fallingPosition(x, y)));
    } else {
      uint32_t height = get(jumpHeight, slot);
      code = height < 6 ? 1 : height < 12 ? 2 : 3;
      set(jumpShadowPos, slot, static_cast<uint16_t>(sprite_layout::shadowPosition(x, y)));
    }
    sizes |= code << (4 * slot);
  }
  set(jumpShadowSizes, sizes);
}

}  // namespace blastra
