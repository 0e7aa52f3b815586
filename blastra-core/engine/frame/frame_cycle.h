// The two loops of the engine and the frame boundary between frames. Each
// function below runs to the end of the current frame and returns once the
// engine has yielded.
#pragma once

#include "engine_stack.h"

namespace blastra {

// The start-up of a fresh engine, ending with the first menu frame.
void coldStart();

// One frame from the top of the menu loop, or of the game loop.
void menuLoopFrame();
void gameLoopFrame();

// The drawing half of a menu frame (menu loop step 4) and its boundary.
void menuDrawingHalf();

// Ends the frame: `resumePoint`, `frameNumber` and the retrace wait.
void frameBoundary(EngineLoop loop);

// The wait for the vertical retrace from `wait` on; pushes a continuation
// record and returns when the runtime raises `yieldFlag`.
void waitForRetrace(EngineLoop loop, RetraceWait wait);

// The engine's exit: video mode 3 and the DOS exit service.
void exitStep();

}  // namespace blastra
