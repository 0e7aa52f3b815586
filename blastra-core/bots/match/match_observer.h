// Watches the engine after every frame of a match and counts what the bots
// benchmark reports: round outcomes, computer players' deaths (and those by
// their own bombs), walks (and jumps) from a flame-free cell into a flame, players stuck
// against an obstacle, pairs of computer players sharing a cell for long, and
// rounds that reach the clock's end.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bot_board.h"
#include "engine_layout.h"

namespace blastra::bots {

struct MatchResult {
  int rounds = 0;          // rounds that ended
  int computerWins = 0;    // won by a computer player's slot
  int humanWins = 0;       // won by the pad's slot
  int draws = 0;
  int computerDeaths = 0;
  int selfInflictedDeaths = 0;  // in flames of the player's own bomb
  int flameWalks = 0;           // frames in which a computer player walked into a burning cell
  int flameJumps = 0;           // jumps (carried by the engine, not steered) that ended in a burning cell
  int stuckPlayers = 0;         // rounds x players holding a direction unmoved > 120 frames
  // Rounds x pairs of computer players on one cell > 600 frames in a row: two
  // players on one cell see the same board and take the same decisions, so
  // they walk as one; neither counts as stuck.
  int sharedCellPairs = 0;
  int clockRounds = 0;          // rounds in which the clock ran out
  uint64_t frames = 0;
  std::vector<double> computerStepMicroseconds;  // per frame, when measured

  void add(const MatchResult& other);
};

class MatchObserver {
 public:
  // Looks at the engine memory as the frame just run left it.
  void afterFrame(MatchResult& result);

 private:
  struct Player {
    bool alive = false;
    int cell = kNoCell;
    bool cellBurning = false;
    int stillFrames = 0;
    uint32_t position = 0;  // playerX << 16 | playerY
    bool jumping = false;
  };
  struct Bomb {
    uint32_t timer = 0;
    uint32_t cell = 0;
    uint16_t length = 0;
    int owner = -1;
  };
  // Who set the flames of each cell last, and in which frame.
  struct FlameSource {
    int owner = -1;
    uint32_t frame = 0;
  };

  void startRound();
  void endRound(MatchResult& result);
  void watchBombs();
  void watchFlames();
  void watchPlayer(int slot, MatchResult& result);
  void watchSharedCells(MatchResult& result);

  bool roundRunning_ = false;
  bool clockReached_ = false;
  std::array<Player, layout::kSlotCount> players_{};
  std::array<Bomb, layout::kBombSlots> bombs_{};
  // Frames in a row that slots i < j have shared a cell, at [i][j].
  std::array<std::array<int, layout::kSlotCount>, layout::kSlotCount> sharedFrames_{};
  ColumnGrid<FlameSource> flameSources_;
  // Cells burning after the previous frame: a walk counts as into flame only
  // when the flame was there before the step (not set off in the same frame).
  ColumnGrid<bool> burnedBefore_;
  ColumnGrid<bool> burning_;
};

}  // namespace blastra::bots
