// The music: the eleven embedded modules as mixer sounds, one playing at a
// time, chosen when the game's level changes. Front end's thread only.
#pragma once

#include <cstdint>

namespace blastra {

// Wraps the eleven modules as mixer sounds (their bytes are not copied)
// and forgets any level seen; false when memory runs out.
bool music_load();

// Stops the music and frees the eleven mixer sounds.
void music_free();

// Each frame: the playing voice takes `volume` (0..1); when `level`
// differs from the last one seen, the slot of the new level starts looping
// at `volume`: slot 0 for the menu (-1), or 1 when `christmas`, and for a
// game level the next game slot in the rotation 2, 3, ..., 10, 2, ...
void music_follow_level(int level, bool christmas, float volume);

// The slot playing, or -1 when none plays (before the first level or
// after the mixer refused a module).
int music_playing_slot();

}  // namespace blastra
