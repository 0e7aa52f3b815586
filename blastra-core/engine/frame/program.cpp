/*
 * Chooses where a call continues: the cold start while no yield is pending, otherwise a loop top
 * or the wait that the last yield interrupted, followed by one frame.
 */
#include "program.h"

#include "engine_log.h"
#include "engine_memory.h"
#include "frame_cycle.h"

namespace blastra {
namespace {

using namespace layout;

void run_loop(EngineLoop loop) {
  if (loop == EngineLoop::game) {
    gameLoopFrame();
  } else {
    menuLoopFrame();
  }
}

void resume_at_yield() {
  Continuation continuation;
  if (!pop_continuation(&continuation)) {
    log_error("program: no continuation to resume, continuing at the menu loop\n");
    set(stackPointer, 0);
    menuLoopFrame();
    return;
  }
  // Finish the interrupted wait before the next frame. If the runtime yields again,
  // `waitForRetrace` has already pushed a new record for the next call.
  if (continuation.wait == RetraceWait::untilClear) {
    waitForRetrace(continuation.loop, RetraceWait::untilClear);
    if (get(yieldFlag) == 1) return;
  }
  set(eax, 0);
  set(edx, 0);
  run_loop(continuation.loop);
}

}  // namespace

void program() {
  if ((get(exitRequested) & 1) != 0) return;
  if (get(yieldFlag) != 1) {
    coldStart();
    return;
  }
  set(yieldFlag, 0);
  uint8_t point = get(resumePoint);
  if (point == 0) {
    resume_at_yield();
    return;
  }
  set(stackPointer, 0);
  if (point == 2) {
    gameLoopFrame();
    return;
  }
  if (point != 1) log_error("program: resume point %u unknown, continuing at the menu loop\n", point);
  menuLoopFrame();
}

}  // namespace blastra
