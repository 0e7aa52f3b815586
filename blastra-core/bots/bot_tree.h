// The computer player of one player slot, as the front end drives it: created
// once per slot when the core starts, analysing the board and deciding in
// each frame of a running game while its slot is computer-controlled and
// alive, reset outside games, and saved with every save state.
//
// The real computer players (board analysis, behaviour tree, walking and
// bombing) come with a later issue. Until then this class is the idle player
// of bot_tree_idle.cpp: it presses nothing, keeps no state and saves 13 zero
// bytes, so that save states already have their final size and layout.
// Front end's thread only.
#pragma once

#include <cstdint>

namespace blastra {

class BotTree {
 public:
  explicit BotTree(int playerIndex);
  BotTree(const BotTree&) = delete;
  BotTree& operator=(const BotTree&) = delete;
  virtual ~BotTree() = default;

  // Analyses the board for this slot's next decision.
  virtual void updateGrids();

  // Takes one decision step and presses the slot's buttons in `aiKeys`
  // (through blastra_update_input with its last argument 1).
  virtual void tick();

  // Forgets every decision in progress, as for a new game.
  virtual void initBot();

  // Bytes one computer player adds to a save state.
  static uint32_t serialize_size();

  // Writes serialize_size() bytes to `destination`; answers true.
  virtual bool serialize(uint8_t* destination) const;

  // Reads serialize_size() bytes from `source`; answers true.
  virtual bool unserialize(const uint8_t* source);

  int playerIndex() const { return playerIndex_; }

 private:
  int playerIndex_;
};

// The size of one computer player's part of a save state.
inline constexpr uint32_t kBotSavedSize = 13;

}  // namespace blastra
