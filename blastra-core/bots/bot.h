// The analysis and walking state of the computer player of one player slot,
// and the questions its behaviour tree asks. The grids are filled every
// tick (BotTree::updateGrids) and read by the targets and the walking step
// in the same tick; only the direction bytes, the shiver counter and the
// cached bonus cell carry over from tick to tick. Buttons are pressed through
// blastra_update_input into the key group of `aiKeys` that the slot's
// `controlCode` names (normally group `playerIndex`).
// Front end's thread only.
#pragma once

#include <cstdint>

#include "bot_board.h"
#include "travel_costs.h"

namespace blastra::bots {

inline constexpr uint8_t kNoBonusCell = 255;

class Bot {
 public:
  explicit Bot(int player);
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  // Forgets the walking state and the bomb and bonus choices, as for a new
  // game (the behaviour tree's node states are left alone).
  void initBot();

  // Presses, for one frame of walking towards cell index `cell`, the
  // direction (and jump) that the travel grids give; answers whether a
  // direction was found. Counts back-and-forth presses in shiverCounter and,
  // from 3, 6 and 9 of them, also presses bomb, jump and remote.
  bool walkToCell(int cell);

  void stopWalking();
  void startPushingRemoteButton();
  void stopPushingRemoteButton();
  void startPushingJumpButton();
  void stopPushingJumpButton();
  void startPushingBombDropButton();
  void stopPushingBombDropButton();

  // Cell index of the slot's player.
  int getCurrentCell() const;

  // Targets (bot_targets.cpp): a cell index, or kNoCell.
  uint8_t calculateBestCellToPickUpBonus() const;
  int bestBonusCell() const;
  int bestCellToDropABomb() const;
  int bestSafeCell() const;

  bool amISafe() const;
  // At most 3 pixels from the cell's centre on each axis, whatever the speed.
  bool isSomewhatInTheMiddleOfCell() const;
  int howManyBombsLeft() const;

  const int playerIndex;
  // Button id of the direction pressed last and the one before it.
  uint8_t lastDirection;
  uint8_t previousDirection;
  uint8_t shiverCounter;
  // Arrival times ignoring danger, and avoiding dangerGrid.
  travelCostGrid travelGrid;
  travelCostGrid travelSafeGrid;
  // Explosion score per cell, negative when no escape would remain.
  ColumnGrid<int32_t> bestExplosionsGrid;
  // Cell index of the best bonus, kNoBonusCell for none.
  uint8_t cachedBestBonusCell;
  ColumnGrid<uint32_t> flameGrid;
  ColumnGrid<bool> dangerGrid;
  // Always false: the danger grid of travelGrid.
  ColumnGrid<bool> noDangerGrid;
  CellTable<bool> monsterIsComingGrid;
  // The bomb button was pressed in this tick.
  bool pushingBombDrop;

 private:
  // No danger, no known flame and no monster about to step in at the cell.
  bool isSafeCell(int column, int row) const;
  int keyGroup() const;
  void press(int button, bool pressed);
};

}  // namespace blastra::bots
