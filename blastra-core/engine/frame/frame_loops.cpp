// The menu loop and the game loop, one frame each, and the frame boundary.
#include "engine_memory.h"
#include "frame_cycle.h"
#include "key_tables.h"
#include "keyboard_scan.h"
#include "match_flow.h"
#include "menu_screen.h"
#include "palette_fade.h"
#include "player_screen.h"
#include "round_setup.h"
#include "runtime.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kInputStatusPort = 0x3DA;
constexpr uint32_t kRetraceBit = 8;

// With `keyboardOn` the engine's own keyboard state stands in for the pads.
void copy_keyboard_keys() {
  // The copy is 59 bytes long, so bytes 59 to 63 of `humanKeys` stay as they are.
  if (get(keyboardOn) != 0) copy_bytes(humanKeys.offset, keyboardKeys.offset, keyboardKeys.size);
}

void clear_keyboard_flags() {
  set(keyboardStart, 0);
  set(keyboardEscape, 0);
  set(keyboardAnyKey, 0);
}

}  // namespace

void menuLoopFrame() {
  playerScreenStep();
  copy_keyboard_keys();
  menuEscapeStep();
  // Once the mode is running, this frame sets up the game and ends at the game boundary, so the
  // next call enters `gameLoopFrame`.
  if (get(gameMode) == kGameModeRunning) {
    gameStart();
    roundSetup();
    paletteFadeStep();
    keyboardScan();
    frameBoundary(EngineLoop::game);
    return;
  }
  menuDrawingHalf();
}

void menuDrawingHalf() {
  drawMenuFrame();
  paletteFadeStep();
  keyboardScan();
  // While a replay plays with bombs allowed, a key asks to leave; otherwise it restarts the idle
  // countdown.
  if (anyKeyPressed()) {
    if (get(replayMode) == kReplayModePlaying && get(bombsForbidden) == 0) {
      set(escapeFlag, 1);
    } else {
      set(idleFrames, get(idleReload));
    }
  }
  frameBoundary(EngineLoop::menu);
}

void gameLoopFrame() {
  gameFrame();
  clear_keyboard_flags();
  // Read before the escape test below, so an escape sets the phase now and the menu comes on the
  // next frame.
  uint8_t phase = get(gamePhase);
  if (phase == kPhaseBackToMenu) {
    enterMenu();
    menuDrawingHalf();
    return;
  }
  if (phase == kPhaseNextRound) {
    roundSetup();
  } else if (get(escapeFlag) == 1) {
    set(gamePhase, kPhaseBackToMenu);
  }
  paletteFadeStep();
  keyboardScan();
  set(menuFrameMark, 0);
  frameBoundary(EngineLoop::game);
}

void frameBoundary(EngineLoop loop) {
  set(resumePoint, static_cast<uint8_t>(loop));
  set(frameNumber, get(frameNumber) + 1);
  waitForRetrace(loop, RetraceWait::untilClear);
}

void waitForRetrace(EngineLoop loop, RetraceWait wait) {
  // Waiting for a clear bit first keeps one retrace from ending two frames.
  if (wait == RetraceWait::untilClear) {
    for (;;) {
      uint32_t status = asm2C_IN(kInputStatusPort);
      // The runtime may raise `yieldFlag` during the port read, so the flag is tested before the
      // status; the record names the wait to take up again.
      if (get(yieldFlag) == 1) return push_continuation({loop, RetraceWait::untilClear});
      if ((status & kRetraceBit) == 0) break;
    }
  }
  for (;;) {
    uint32_t status = asm2C_IN(kInputStatusPort);
    // `done` lets the resumed call go straight to the next frame.
    if (get(yieldFlag) == 1) return push_continuation({loop, RetraceWait::done});
    if ((status & kRetraceBit) != 0) break;
  }
}

}  // namespace blastra
