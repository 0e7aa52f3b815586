// The engine's start, frame and end as the libretro entry points drive them.
#pragma once

namespace blastra {

// Starts a fresh engine: the pristine engine image, the runtime, the
// start-up values the engine expects, the music's mix buffers and the
// sound state with the effects' retrigger gaps, the engine's cold start up
// to its first frame, the eight computer players, and the network layer.
void blastra_init();

// One engine frame: the engine up to its next wait for the vertical
// retrace, the per-frame key clean-up, the Skynet team fall-back, the
// computer players, a step of the hello request, and on the first call the
// Christmas menu look.
void blastra_loop();

// Ends the engine's sound: the music's mixer sounds, both mix buffers and
// the mixer's voices. retro_deinit releases the computer players.
void blastra_deinit();

}  // namespace blastra
