// The idle computer player that stands in until the real computer players
// land: it never presses a button and its saved state is 13 zero bytes.
#include <cstring>

#include "bot_tree.h"

namespace blastra {

BotTree::BotTree(int playerIndex) : playerIndex_(playerIndex) {}

void BotTree::updateGrids() {}

void BotTree::tick() {}

void BotTree::initBot() {}

uint32_t BotTree::serialize_size() { return kBotSavedSize; }

bool BotTree::serialize(uint8_t* destination) const {
  std::memset(destination, 0, kBotSavedSize);
  return true;
}

bool BotTree::unserialize(const uint8_t*) { return true; }

}  // namespace blastra
