/*
 * Owns one BotTree per player slot and steps the computer-controlled ones. In a running game a
 * living slot updates its grids and then ticks; outside games its action key is written straight
 * into the engine's key bytes and its tree is initialised again, so nothing is carried into the
 * next game. computer_players_create has to run first, or the step does nothing.
 */
#include "computer_players.h"

#include <array>
#include <memory>

#include "accessors.h"
#include "engine_memory.h"
#include "key_groups.h"
#include "pad_input.h"

namespace blastra {
namespace {

using namespace layout;

std::array<std::unique_ptr<BotTree>, kSlotCount> tree;

void idle_outside_games(int slot) {
  // The remainder is itself the key value: frames 8 to 11 write 0, 1, 2 and 3, one release and
  // three presses.
  const uint8_t action = static_cast<uint8_t>(get(frameNumber) % 4);
  poke<uint8_t>(key_group::key_offset(aiKeys.offset, static_cast<uint32_t>(slot), key_group::action), action);
  if (action != 0) {
    poke<uint8_t>(aiKeys.offset + key_group::kAnyKeyByte, 1);
    if (get(titleCountdown) != 0) set_pad_latch();
  }
  apply_start_select_rule();
  tree[static_cast<size_t>(slot)]->initBot();
}

}  // namespace

void computer_players_create() {
  for (size_t slot = 0; slot < tree.size(); ++slot) tree[slot] = std::make_unique<BotTree>(static_cast<int>(slot));
}

void computer_players_release() {
  for (std::unique_ptr<BotTree>& player : tree) player.reset();
}

BotTree* computer_player(int slot) {
  if (slot < 0 || slot >= static_cast<int>(tree.size())) return nullptr;
  return tree[static_cast<size_t>(slot)].get();
}

void blastra_tick_ai() {
  // Slots are created and released together, so the first one answers for all of them.
  if (tree[0] == nullptr) return;
  for (int slot = 0; slot < static_cast<int>(kSlotCount) && slot < numberOfPlayers(); ++slot) {
    if (!isAIActiveForPlayer(slot)) continue;
    if (isGameActive()) {
      if (!isAlive(slot)) continue;
      tree[static_cast<size_t>(slot)]->updateGrids();
      tree[static_cast<size_t>(slot)]->tick();
    } else {
      idle_outside_games(slot);
    }
  }
}

}  // namespace blastra
