/*
 * Moves `workPalette` in steps of one towards black or towards the palette of the current screen,
 * then uploads it. A fade-out that finds nothing left to change sets `screenFlag` to 2, which
 * starts the fade-in on the next frame. The fade-in ends the same way by setting 0.
 */
#include "palette_fade.h"

#include "engine_memory.h"
#include "runtime.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kPaletteBytes = 768;
constexpr uint32_t kPassesPerFrame = 4;
// 768 * 4 = 3072 is reached when all bytes are at their target before the first pass. A byte at 63
// reaches 0 in frame 16, and the flag changes in frame 17.
constexpr uint32_t kAllSettled = kPaletteBytes * kPassesPerFrame;

Area fade_in_target() {
  if (get(gameMode) == kGameModeMenu) {
    return get(titleCountdown) != 0 ? titlePalette : menuPalette;
  }
  switch (get(gamePhase)) {
    case kPhaseRunning: return roundPalette;
    case kPhaseRoundWon: return roundWonPalette;
    case kPhaseMatchWon: return matchWonPalette;
    case kPhaseDraw: return drawPalette;
    default: return menuPalette;
  }
}

void fade_out() {
  uint8_t* work = engine_span(workPalette.offset, kPaletteBytes);
  uint32_t settled = 0;
  for (uint32_t pass = 0; pass < kPassesPerFrame; ++pass) {
    for (uint32_t i = 0; i < kPaletteBytes; ++i) {
      if (work[i] != 0) {
        --work[i];
      } else {
        ++settled;
      }
    }
  }
  if (settled == kAllSettled) set(screenFlag, 2);
}

void fade_in() {
  uint8_t* work = engine_span(workPalette.offset, kPaletteBytes);
  const uint8_t* target = engine_span(fade_in_target().offset, kPaletteBytes);
  uint32_t settled = 0;
  for (uint32_t pass = 0; pass < kPassesPerFrame; ++pass) {
    for (uint32_t i = 0; i < kPaletteBytes; ++i) {
      if (work[i] == target[i]) {
        ++settled;
      } else {
        // Bytes step upwards here, so the fade expects to start at or below the target, as
        // `fade_out` leaves them.
        ++work[i];
      }
    }
  }
  if (settled == kAllSettled) set(screenFlag, 0);
}

}  // namespace

void paletteFadeStep() {
  uint8_t flag = get(screenFlag);
  if (flag == 0) return;
  if (flag == 1) {
    fade_out();
  } else {
    fade_in();
  }
  paletteUpload();
}

void paletteUpload() {
  asm2C_OUT(0x3C8, 0);
  for (uint32_t i = 0; i < kPaletteBytes; ++i) asm2C_OUT(0x3C9, get(workPalette, i));
}

}  // namespace blastra
