/*
 * Drops bombs from a fixed table while arena 6 closes. A delay counter spaces the drops, a phase
 * picks the next delay, and a step walks through the drop table separately. Each full pass through
 * the delays raises the level, which shortens later delays. A drop marks its cell in the grids and
 * then takes a free bomb slot. The rain rests as soon as roundTimer leaves 100.
 */
#include "sky_bombs.h"

#include <algorithm>

#include "engine_log.h"
#include "engine_memory.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kNoWinnerPending = 100;
constexpr uint32_t kLastPhase = 4 * skyBombDelayTable.count;
constexpr uint32_t kLastStep = 372;
constexpr uint32_t kMaxLevel = 20;
constexpr uint32_t kNobodysBomb = 133;
constexpr uint16_t kRainFlame = 3;

// Puts the dropped bomb into the first free slot; none free skips the drop.
void place_bomb(uint32_t cell, uint16_t sub_cell, uint16_t direction, uint32_t fuse) {
  for (uint32_t slot = 0; slot < kBombSlots; ++slot) {
    uint32_t bomb = bombTable.offset + slot * kBombInfoSize;
    // A timer of 0 marks a free slot, so a placed bomb needs a fuse above 0 to keep its slot.
    if (peek<uint32_t>(bomb + bomb_info::timer) != 0) continue;
    // Wipes what an earlier bomb left behind, such as its remote state.
    fill_bytes(bomb, 0, kBombInfoSize);
    poke<uint32_t>(bomb + bomb_info::owner, kNobodysBomb);
    poke<uint32_t>(bomb + bomb_info::timer, fuse);
    poke<uint32_t>(bomb + bomb_info::cell, cell);
    poke<uint16_t>(bomb + bomb_info::flame, kRainFlame);
    poke<uint16_t>(bomb + bomb_info::slideX, direction);
    poke<uint16_t>(bomb + bomb_info::offsetX, sub_cell);
    set(bombCount, get(bombCount) + 1);
    return;
  }
}

}  // namespace

void bombRainStep() {
  if (get(roundTimer) != kNoWinnerPending) return;
  uint32_t delay = get(skyBombDelay);
  // A stored delay of 1 still skips one whole frame, so drops come at most every second frame.
  if (delay != 0) {
    set(skyBombDelay, delay - 1);
    return;
  }
  // Phase and step lie in the save block: a value off their grid starts over.
  uint32_t phase = get(skyBombPhase) + 4;
  uint32_t level = get(skyBombLevel);
  // Phase counts in fours, one entry of the delay table per drop. After the last entry it starts
  // over one level higher, up to 20.
  if (phase >= kLastPhase) {
    phase = 0;
    if (level != kMaxLevel) set(skyBombLevel, ++level);
  }
  set(skyBombPhase, phase);
  // Signed 64-bit arithmetic lets the result fall below zero before it is raised to 1: an entry of
  // 15 at level 20 gives -5, and so 1.
  int64_t next = int64_t{get(skyBombDelayTable, phase / 4)} - level;
  set(skyBombDelay, static_cast<uint32_t>(std::max<int64_t>(next, 1)));
  uint32_t step = get(skyBombStep) + kSkyBombDropSize;
  if (step >= kLastStep) step = 0;
  set(skyBombStep, step);

  uint32_t drop = skyBombDropTable.offset + step;
  uint32_t cell = peek<uint32_t>(drop);
  if (cell >= kBoardLayerSize) {
    log_error("bomb rain: drop cell %u is not on the board\n", cell);
    return;
  }
  // An occupied cell loses this drop. Delay, phase and step have already moved on, so the rain
  // keeps its pace.
  if (get(blockGrid, cell) != 0 || get(itemGrid, cell) != 0) return;
  // A drop entry holds the cell, then two 16-bit values for offset and direction at 4 and 6, and
  // the fuse at 8.
  uint16_t sub_cell = peek<uint16_t>(drop + 4);
  set(itemGrid, cell, 1);
  set(slideOffsetX, cell, static_cast<uint8_t>(sub_cell));
  set(slideOffsetY, cell, 0);
  place_bomb(cell, sub_cell, peek<uint16_t>(drop + 6), peek<uint32_t>(drop + 8));
}

}  // namespace blastra
