// White noise from a fixed seed (xorshift), so every build makes the same
// sounds.
#pragma once

#include <cstdint>

namespace sounds {

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 1) {}

  // Uniform in -1..1.
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<int32_t>(state_)) / 2147483648.0f;
  }

 private:
  uint32_t state_;
};

}  // namespace sounds
