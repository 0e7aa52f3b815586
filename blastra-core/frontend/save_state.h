// Save states of the bomber core (layout in save_state_format.h). States are
// refused before retro_init and after retro_deinit, when there is no engine
// and no computer player to save or restore.
#pragma once

#include <cstddef>

namespace blastra {

// SIZE_SER + 8 x the computer players' part; before the computer players
// exist, an error line and the hard-coded 18406.
size_t state_size();

// Writes the state into `data`; false (nothing written) for a buffer smaller
// than the state or before the core started.
bool state_save(void* data, size_t size);

// Replaces the running game with the state in `data`; false, with an error
// line and the game untouched, for a wrong size, a state that fails its
// check, or before the core started.
bool state_load(const void* data, size_t size);

}  // namespace blastra
