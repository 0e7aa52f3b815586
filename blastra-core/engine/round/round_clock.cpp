/*
 * Runs the round's time in two stages. clockStep counts a clock whose digits sit in four-bit
 * groups, with blink and tick flags in the top bits, down to 0:00; from then on each call advances
 * the apocalypse counters of the board cells instead. A cell whose counter reaches the final event
 * starts sudden death, which suddenDeathStep counts separately until its digits read "99". Because
 * the clock step runs first in a frame, sudden death starts counting in the frame of the final
 * event.
 */
#include "round_clock.h"

#include "engine_memory.h"
#include "sky_bombs.h"
#include "sound_events.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint16_t kTimeDigits = 0x0FFF;
constexpr uint16_t kBlinkBit = 0x4000;
constexpr uint16_t kTickBit = 0x8000;
// A counter that starts above this value ends here with the final event; one that starts at or
// below it runs on to 0 and closes its cell.
constexpr uint8_t kFinalEvent = 0x85;
constexpr uint8_t kSkyArena = 6;
constexpr uint32_t kNoWinnerPending = 100;

// Borrows digit by digit: 0x0200 (2:00) becomes 0x0159 (1:59). The digits must not be 0:00, which
// clockStep rules out before calling. The flag bits pass through unchanged.
uint16_t one_second_less(uint16_t clock) {
  uint16_t units = clock & 15;
  uint16_t tens = (clock >> 4) & 15;
  uint16_t minutes = (clock >> 8) & 15;
  if (units > 0) {
    --units;
  } else {
    units = 9;
    if (tens > 0) {
      --tens;
    } else {
      tens = 5;
      --minutes;
    }
  }
  return static_cast<uint16_t>((clock & ~kTimeDigits) | (minutes & 15) << 8 | tens << 4 | units);
}

void final_event(uint32_t cell) {
  set(quakeFrames, 60);
  set(suddenDeathStarted, 1);
  // The quake and sudden death start whatever the cell holds; only a block value of 2 is changed.
  if (get(blockGrid, cell) != 2) return;
  if (get(arenaNumber) == kSkyArena) {
    set(blockGrid, cell, 3);
  } else {
    set(blockGrid, cell, 0);
    set(itemGrid, cell, 194);
    postSound(4, kCentrePan, 40);
  }
}

void apocalypse_step() {
  if (get(arenaNumber) == kSkyArena) bombRainStep();
  set(apocalypseActive, 0);
  // The mask sets the pace: a mask of 7, for example, would step on every eighth frame.
  // apocalypseActive is still renewed on the frames between, since roundEndCheck reads it each
  // frame.
  bool stepping = (get(frameNumber) & get(apocalypseMask)) == 0;
  for (uint32_t cell = 0; cell < kBoardLayerSize; ++cell) {
    uint8_t counter = get(apocalypseGrid, cell);
    if (counter == 0) continue;
    set(apocalypseActive, 1);
    if (!stepping) continue;
    --counter;
    set(apocalypseGrid, cell, counter);
    if (counter == kFinalEvent) {
      final_event(cell);
      set(apocalypseGrid, cell, 0);
    } else if (counter == 0 && get(blockGrid, cell) != 1) {
      set(blockGrid, cell, 11);
      set(itemGrid, cell, 194);
      postSound(4, get(panTable, cell & 31), alternatingLevel(40));
    }
  }
}

}  // namespace

void clockStep() {
  uint16_t clock = get(timeLeft);
  if ((clock & kTimeDigits) == 0) {
    apocalypse_step();
    return;
  }
  uint8_t divider = get(clockDivider);
  // The flags go on at 15 and are dealt with at 1, so the blink lasts 14 frames.
  if (divider == 15) {
    uint32_t hurry = get(hurryTicks);
    if (hurry != 0) {
      set(hurryTicks, hurry - 1);
      clock |= kTickBit;
    } else {
      clock |= kBlinkBit;
      // 0x11 is 0:11 in clock digits. That tick sounds on the frame the clock changes to 0:10, and
      // the last one as it reaches 0:00.
      if ((clock & 0x3FFF) <= 0x11) clock |= kTickBit;
    }
  }
  if (divider == 1) {
    clock &= static_cast<uint16_t>(~kBlinkBit);
    if ((clock & kTickBit) != 0) {
      postSound(6, kCentrePan, 40);
      clock &= static_cast<uint16_t>(~kTickBit);
    }
  }
  --divider;
  // Reloading with 59 makes a second 59 frames long, as the values 59 down to 1 each take one
  // frame.
  if (divider == 0) {
    divider = 59;
    clock = one_second_less(clock);
  }
  set(clockDivider, divider);
  set(timeLeft, clock);
}

void suddenDeathStep() {
  // Any roundTimer other than 100 means a winner is pending, which stops both the count and the
  // panel.
  if (get(suddenDeathStarted) == 0 || get(roundTimer) != kNoWinnerPending) return;
  uint8_t tens = get(suddenDeathDigits, 0);
  uint8_t units = get(suddenDeathDigits, 1);
  if (tens != '9' || units != '9') {
    uint8_t divider = get(suddenDeathDivider) - 1;
    if (divider == 0) {
      divider = 60;
      if (--units < '0') {
        units = '9';
        // "00" turns into "99", which the test above then keeps. From "30" this takes 31 steps of
        // 60 frames, 1860 in all.
        if (--tens < '0') tens = '9';
      }
      set(suddenDeathDigits, 0, tens);
      set(suddenDeathDigits, 1, units);
    }
    set(suddenDeathDivider, divider);
  }
  uint16_t slide = get(suddenDeathSlide);
  // The slide starts at 16000, so steps of 320 bring it to 0 in 50 frames. It stays put in a
  // one-player game.
  if (slide != 0 && get(playerCount) != 1) set(suddenDeathSlide, static_cast<uint16_t>(slide - 320));
}

}  // namespace blastra
