#include "game_random.h"

#include <chrono>

uint32_t game_rng_state = 0;

namespace {

uint32_t seed = 0x2545F491u;

}  // namespace

uint32_t game_rng_step(uint32_t value) {
  value ^= value << 13;
  value ^= value >> 17;
  value ^= value << 5;
  return value;
}

uint32_t game_rng_seed() { return seed; }

void game_rng_set_seed(uint32_t new_seed) {
  if (new_seed != 0) seed = new_seed;
}

void game_rng_seed_from_clock() {
  const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
  const uint64_t mixed = static_cast<uint64_t>(wall) ^ (static_cast<uint64_t>(steady) << 21);
  game_rng_set_seed(static_cast<uint32_t>(mixed ^ (mixed >> 32)));
}

void game_rng_reset() { game_rng_state = seed; }
