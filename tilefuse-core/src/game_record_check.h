// Checks and repairs of a game record that came from outside the core: the
// save file, the save memory the front end may write at any time, and save
// states. After a repair every value can be used to index the colour and
// label tables and to place a tile inside the picture.
#pragma once

#include "game_record.h"

// True when every field that survives a load holds a value the rules can
// produce: score and best not negative, won flag 0 or 1, a known state and
// pending move, exponents 0..17 and each cell's own position. Animation values
// and merge sources are not looked at: loading settles them.
bool game_record_is_sound(const game_record* record);

// Brings every field into range (animation values and merge sources
// included): an unknown state becomes the title, an impossible exponent an
// empty cell, a broken animation value "at rest". Returns the number of
// fields changed, 0 for a sound record.
int game_record_repair(game_record* record);
