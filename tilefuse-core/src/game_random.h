// The tile spawner's xorshift32 generator. Its state travels in save states;
// its seed is taken from the clock when the core starts, and tests set it.
#pragma once

#include <cstdint>

extern uint32_t game_rng_state;

// One xorshift32 step (shifts 13, 17, 5 over unsigned 32-bit values).
uint32_t game_rng_step(uint32_t value);
// The seed, never 0; it stands in for any input value that is 0.
uint32_t game_rng_seed();
// seed 0 keeps the seed as it is.
void game_rng_set_seed(uint32_t seed);
// Seeds from the monotonic and the wall clock.
void game_rng_seed_from_clock();
// game_rng_state := the seed.
void game_rng_reset();
