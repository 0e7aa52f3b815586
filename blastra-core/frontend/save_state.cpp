/*
 * Packs the running game into one flat buffer and puts it back, the engine's block first and the
 * computer players after it. Saving and loading step through the players by the same size and in
 * the same order, so a change to one needs the same change in the other. Loading tests the size
 * and the engine block before its first write, which is what leaves the game untouched on a
 * refusal.
 */
#include "save_state.h"

#include <cstring>
#include <string>

#include "computer_players.h"
#include "core_log.h"
#include "engine_memory.h"
#include "save_state_check.h"
#include "save_state_format.h"

namespace blastra {
namespace {

// The first computer player stands for the whole core: the save functions use its existence as the
// sign that the core has started.
bool core_started() { return computer_player(0) != nullptr; }

}  // namespace

size_t state_size() {
  if (!core_started()) {
    log_cb()(RETRO_LOG_ERROR, "retro_serialize_size returning hardcoded value.\n");
    // Lets a front end that asks early still reserve a buffer: 18302 + 8 * 13 = 18406 bytes.
    return HARDCODED_RETRO_SERIALIZE_SIZE;
  }
  return SIZE_SER + layout::kSlotCount * BotTree::serialize_size();
}

bool state_save(void* data, size_t size) {
  if (!core_started()) {
    log_cb()(RETRO_LOG_ERROR, "retro_serialize before retro_init: no state to save.\n");
    return false;
  }
  // A larger buffer is accepted and its tail left unwritten, whereas state_load insists on the
  // exact size.
  if (data == nullptr || size < state_size()) return false;
  auto* bytes = static_cast<uint8_t*>(data);
  std::memcpy(bytes, engine_span(layout::saveBlock.offset, SIZE_SER), SIZE_SER);
  uint8_t* part = bytes + SIZE_SER;
  for (int slot = 0; slot < static_cast<int>(layout::kSlotCount); ++slot) {
    computer_player(slot)->serialize(part);
    part += BotTree::serialize_size();
  }
  return true;
}

bool state_load(const void* data, size_t size) {
  if (!core_started()) {
    log_cb()(RETRO_LOG_ERROR, "retro_unserialize before retro_init: state refused.\n");
    return false;
  }
  const size_t expected = state_size();
  if (data == nullptr || size != expected) {
    log_cb()(RETRO_LOG_ERROR, "retro_unserialize error %d/%d\n", static_cast<int>(size), static_cast<int>(expected));
    return false;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  // Checked on the incoming bytes, before the copy, because the engine will use these counts and
  // offsets once they are in its memory.
  if (std::string fault = save_block_fault(bytes); !fault.empty()) {
    log_cb()(RETRO_LOG_ERROR, "retro_unserialize: state refused, %s is out of range\n", fault.c_str());
    return false;
  }
  std::memcpy(engine_span(layout::saveBlock.offset, SIZE_SER), bytes, SIZE_SER);
  const uint8_t* part = bytes + SIZE_SER;
  for (int slot = 0; slot < static_cast<int>(layout::kSlotCount); ++slot) {
    computer_player(slot)->unserialize(part);
    part += BotTree::serialize_size();
  }
  return true;
}

}  // namespace blastra
