// One recipe an effect: each makes its sound in `frames` stereo frames at
// 48000 Hz (the effect's length), at any level; make_effect scales it.
#pragma once

#include <cstddef>

#include "signal.h"

namespace sounds {

// Bombs and the board.
StereoSignal sliding_bomb_stops(size_t frames);
StereoSignal explosion(size_t frames);
StereoSignal bonus_burns(size_t frames);
StereoSignal tri_bomb_line(size_t frames);
StereoSignal bomb_dropped(size_t frames);
StereoSignal bomb_pushed(size_t frames);

// Players and monsters.
StereoSignal bonus_taken(size_t frames);
StereoSignal bounce(size_t frames);
StereoSignal player_dies(size_t frames);
StereoSignal monster_dies(size_t frames);
StereoSignal jump(size_t frames);
StereoSignal jump_bonus_lost(size_t frames);
StereoSignal disease(size_t frames);

// Screens, clock and match events.
StereoSignal cursor(size_t frames);
StereoSignal clock_tick(size_t frames);
StereoSignal start_refused(size_t frames);
StereoSignal start_accepted(size_t frames);
StereoSignal draw_game(size_t frames);
StereoSignal round_won(size_t frames);
StereoSignal apocalypse_soon(size_t frames);
StereoSignal game_paused(size_t frames);

}  // namespace sounds
