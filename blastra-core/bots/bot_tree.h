// The computer player of one player slot, as the front end drives it:
// created once per slot when the core starts, analysing the board and
// deciding in each frame of a running game while its slot is
// computer-controlled and alive, reset outside games (initBot), and saved
// with every save state.
//
// Its behaviour tree, run every tick: a selector over
//   1. MoveToBonus,
//   2. a sequence of ConditionBombsLeft, MoveToBombBestBombCell and
//      ConditionDropBomb,
//   3. MoveToSafeCell;
// so the bot goes for a bonus; failing that, if it has a bomb, walks to the
// best bomb cell and drops a bomb there; failing that, walks to the best
// safe cell. Front end's thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "behavior_tree.h"
#include "bot.h"

namespace blastra {
namespace bots {

class BotTree : public Bot {
 public:
  explicit BotTree(int player);

  // Analyses the board for this slot's next decision.
  void updateGrids();

  // Takes one decision step: the behaviour tree, then the bomb reflex when
  // a monster is about to step onto the player's cell, then the remote
  // trigger. Presses the slot's buttons in `aiKeys`.
  void tick();

  // Bytes one computer player adds to a save state (13). The first call
  // learns the size by a trial save and logs it at error level.
  static uint32_t serialize_size();

  // Writes serialize_size() bytes: the tree's node statuses and indexes (9),
  // then cachedBestBonusCell, lastDirection, previousDirection and
  // shiverCounter. Answers true.
  bool serialize(uint8_t* destination) const;

  // Reads serialize_size() bytes back. Bytes out of range (a damaged state)
  // are made safe, with one error-level log line. Answers true.
  bool unserialize(const uint8_t* source);

 private:
  // Writes the saved bytes into the shared scratch buffer; answers their
  // count.
  uint32_t writeToScratch() const;

  std::unique_ptr<bt::BehaviorTree> tree_;
};

}  // namespace bots

using bots::BotTree;

// The size of one computer player's part of a save state.
inline constexpr uint32_t kBotSavedSize = 13;

}  // namespace blastra
