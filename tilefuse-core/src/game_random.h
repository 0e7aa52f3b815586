// The tile spawner's xorshift32 generator. Its state travels in save states;
// it starts from one fixed seed, so a reset gives the same first board in
// every run and every front end.
#pragma once

#include <cstdint>

extern uint32_t game_rng_state;

// One xorshift32 step (shifts 13, 17, 5 over unsigned 32-bit values).
uint32_t game_rng_step(uint32_t value);
// The fixed seed, never 0; it stands in for any input value that is 0.
uint32_t game_rng_seed();
// game_rng_state := the seed.
void game_rng_reset();
