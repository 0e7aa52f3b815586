// The choices of the demo recordings' players, made from the running round
// in the engine memory as the engine left it after a frame: each player
// walks a cell at a time to the nearest brick or good bonus, drops a bomb
// beside a brick when a way out of its blast exists, runs from blasts,
// flames and monsters, and otherwise waits. A policy is a plain value, so a
// planner can keep copies of it beside the engine's memory and go back.
#pragma once

#include <array>
#include <cstdint>

namespace blastra::demos {

class DemoPolicy {
 public:
  // `seed` varies the choices between equally good ways; `caution` (0..)
  // widens the berth the players give monsters and shortens their escapes.
  DemoPolicy(uint32_t seed, int caution);

  // The key byte of player `slot` for the next frame: bit 0 up, 1 right,
  // 2 left, 3 down, 4 bomb. Call it for every player after every frame.
  uint8_t keys(int slot);

  // New seed and caution from here on; walks under way go on.
  void reconsider(uint32_t seed, int caution);

 private:
  struct Walk {
    int direction = -1;  // -1: no walk under way
    int row = 0, column = 0;
    int frames = 0;  // frames the walk has taken
  };

  uint8_t decide(int slot);
  int monster_reach() const;
  uint8_t start_walk(int slot, int direction);
  int random(int range);

  std::array<Walk, 8> walks_{};
  std::array<int, 8> waits_{};
  uint32_t seed_;
  int caution_;
};

}  // namespace blastra::demos
