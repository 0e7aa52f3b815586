// The frame's sound scheduling: effects for changes of game state seen by
// the front end, the effects of the engine's sound events, and the music
// that follows the level. Front end's thread only.
#pragma once

namespace blastra {

// The sound state of a freshly loaded core: effects silent with their
// retrigger counters cleared and gaps of 5 frames, the eleven music
// modules wrapped as mixer sounds, no level seen, the mixer not yet
// started, the sound-event ring read from its start. Answers true.
bool blastra_load();

// After each engine frame: the edge sounds (draw, round won, apocalypse
// soon, pause, end of a pause, a sickness caught), the mixer's start on
// the first call, the retrigger counters, the engine's sound events, and
// the music volume and slot.
void blastra_sound();

// Stops and frees the music and releases the mixer's voices.
void blastra_sound_free();

}  // namespace blastra
