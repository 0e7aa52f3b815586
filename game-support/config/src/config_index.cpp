/*
 * Finds a configuration's entries by key without walking the list. Lookups and insertions first
 * make room, then hash the key and probe from its home slot to a match or an empty slot. At least
 * half the slots are empty after every step, and the probing loops rely on that to end. The index
 * owns its copies of the keys, while the entries belong to the configuration's list.
 */
#include "config_index.h"

#include <cstdlib>
#include <cstring>

struct config_index_slot {
  uint32_t hash;  // 0: empty
  char* key;
  config_entry_list* entry;
};

struct config_index {
  config_index_slot* slots;
  uint32_t slot_count;  // a power of two
  uint32_t used;
};

namespace {

constexpr uint32_t kInitialSlots = 16;

// The mask wraps the last slot to the first, which needs a power of two: with 16 slots, (15 + 1) &
// 15 is 0.
uint32_t next_slot(const config_index* index, uint32_t slot) { return (slot + 1) & (index->slot_count - 1); }

// The slot that holds key, or the empty slot where it would go.
uint32_t probe(const config_index* index, const char* key, uint32_t hash) {
  uint32_t slot = hash & (index->slot_count - 1);
  while (index->slots[slot].hash != 0 &&
         (index->slots[slot].hash != hash || std::strcmp(index->slots[slot].key, key) != 0))
    slot = next_slot(index, slot);
  return slot;
}

// Files a filled slot again under its own hash.
void refile(config_index* index, const config_index_slot& filled) {
  // No keys are compared, as the caller only files keys that are not in the table at that moment.
  uint32_t slot = filled.hash & (index->slot_count - 1);
  while (index->slots[slot].hash != 0) slot = next_slot(index, slot);
  index->slots[slot] = filled;
}

// Doubles the table when half of it is used; false when memory runs out.
bool make_room(config_index* index) {
  // With 16 slots the ninth key triggers the growth: used is 8, which is not below 16 / 2, so the
  // table goes to 32.
  if (index->used < index->slot_count / 2) return true;
  const uint32_t old_count = index->slot_count;
  config_index_slot* old_slots = index->slots;
  auto* slots = static_cast<config_index_slot*>(std::calloc(old_count * 2, sizeof(config_index_slot)));
  if (slots == nullptr) return false;
  index->slots = slots;
  index->slot_count = old_count * 2;
  // Every slot is filed anew because the larger mask can change its home slot. Key pointers move
  // along, so only the old array is freed.
  for (uint32_t i = 0; i < old_count; ++i) {
    if (old_slots[i].hash != 0) refile(index, old_slots[i]);
  }
  std::free(old_slots);
  return true;
}

}  // namespace

uint32_t config_index_hash(const char* key) {
  uint32_t hash = 2166136261u;
  for (const auto* byte = reinterpret_cast<const unsigned char*>(key); *byte != 0; ++byte) {
    hash *= 16777619u;
    hash ^= *byte;
  }
  return hash <= 1 ? 1 : hash;
}

config_index* config_index_new() {
  auto* index = static_cast<config_index*>(std::calloc(1, sizeof(config_index)));
  if (index == nullptr) return nullptr;
  index->slots = static_cast<config_index_slot*>(std::calloc(kInitialSlots, sizeof(config_index_slot)));
  if (index->slots == nullptr) {
    std::free(index);
    return nullptr;
  }
  index->slot_count = kInitialSlots;
  return index;
}

void config_index_free(config_index* index) {
  if (index == nullptr) return;
  for (uint32_t i = 0; i < index->slot_count; ++i) std::free(index->slots[i].key);
  std::free(index->slots);
  std::free(index);
}

// A lookup can itself grow the table, so a reference to a slot must not be kept across calls.
config_entry_list* config_index_find(config_index* index, const char* key) {
  if (index == nullptr || !make_room(index)) return nullptr;
  const config_index_slot& slot = index->slots[probe(index, key, config_index_hash(key))];
  return slot.hash != 0 ? slot.entry : nullptr;
}

bool config_index_put(config_index* index, const char* key, config_entry_list* entry) {
  if (!make_room(index)) return false;
  const uint32_t hash = config_index_hash(key);
  config_index_slot& slot = index->slots[probe(index, key, hash)];
  if (slot.hash == 0) {
    // The slot is filled only once the copy exists, so a failed insertion leaves no half-filled
    // slot.
    char* copy = strdup(key);
    if (copy == nullptr) return false;
    slot.hash = hash;
    slot.key = copy;
    ++index->used;
  }
  slot.entry = entry;
  return true;
}

void config_index_remove(config_index* index, const char* key) {
  if (index == nullptr) return;
  uint32_t slot = probe(index, key, config_index_hash(key));
  if (index->slots[slot].hash == 0) return;
  std::free(index->slots[slot].key);
  index->slots[slot] = config_index_slot{};
  --index->used;
  // Probing stops at the first empty slot, so the filled run behind the gap has to be filed again.
  // If two keys share home slot 3 and sit in 3 and 4, removing the first moves the second from 4
  // to 3; otherwise it could not be found.
  for (slot = next_slot(index, slot); index->slots[slot].hash != 0; slot = next_slot(index, slot)) {
    const config_index_slot moved = index->slots[slot];
    index->slots[slot] = config_index_slot{};
    refile(index, moved);
  }
}
