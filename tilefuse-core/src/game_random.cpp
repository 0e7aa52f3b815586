/*
 * Steps the spawner's state; xorshift turns 0 into 0 for ever, so add_tile swaps in the seed.
 */
#include "game_random.h"

uint32_t game_rng_state = 0;

namespace {

constexpr uint32_t kSeed = 0x2545F491u;

}  // namespace

uint32_t game_rng_step(uint32_t value) {
  value ^= value << 13;
  value ^= value >> 17;
  value ^= value << 5;
  return value;
}

uint32_t game_rng_seed() { return kSeed; }

void game_rng_reset() { game_rng_state = kSeed; }
