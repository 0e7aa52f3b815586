// The engine's start, frame and end as the libretro entry points drive them.
//
// Sound (music slots, mix buffers, effect state) comes with its own issue;
// until then the start and the frame leave it out, and there is nothing of
// the engine's own to release at the end (retro_deinit releases the
// computer players).
#pragma once

namespace blastra {

// Starts a fresh engine: the pristine engine image, the runtime, the
// start-up values the engine expects, the engine's cold start up to its
// first frame, the eight computer players, and the network layer.
void blastra_init();

// One engine frame: the engine up to its next wait for the vertical
// retrace, the per-frame key clean-up, the Skynet team fall-back, the
// computer players, a step of the hello request, and on the first call the
// Christmas menu look.
void blastra_loop();

}  // namespace blastra
