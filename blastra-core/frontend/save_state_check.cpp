/*
 * Picks values out of a candidate state block, compares them with their limits and describes the
 * first one that is out of range. Block translates engine-memory offsets into positions in the
 * given bytes, so the running engine is neither read nor changed. The order of the checks matters:
 * the player count is bounded before it serves in a subtraction and as a loop limit. No length is
 * passed, so the caller must supply a full block.
 */
#include "save_state_check.h"

#include <cstring>

#include "engine_field.h"
#include "engine_layout.h"
#include "heap_layout.h"
#include "key_groups.h"
#include "save_state_format.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kLevels = 8;

// Reads a value of the block by its engine-memory name.
class Block {
 public:
  explicit Block(const uint8_t* bytes) : bytes_(bytes) {}

  template <typename T>
  uint32_t operator()(Var<T> var) const {
    return read<T>(var.offset);
  }

  template <typename T, uint32_t N>
  uint32_t operator()(Table<T, N> table, uint32_t index) const {
    return read<T>(static_cast<uint32_t>(table.at(index)));
  }

 private:
  // The value is put together from single bytes, lowest first, so neither the buffer's alignment
  // nor the host's byte order matters: bytes 46 and 1 give 46 + 256 = 302. The sign is not
  // extended.
  template <typename T>
  uint32_t read(uint32_t offset) const {
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= uint64_t{bytes_[offset - saveBlock.offset + i]} << (8 * i);
    return static_cast<uint32_t>(value);
  }

  const uint8_t* bytes_;
};

std::string fault(const char* name, uint32_t value) { return std::string(name) + " " + std::to_string(value); }

// A player slot's control code: a key group inside the key tables, or none.
bool control_code_sound(uint32_t code) {
  // The last group, 7, starts at 7 * 7 = 49 and its seven bytes end right before the start flag at
  // 56.
  return code == key_group::kNoControl || code + key_group::kSize <= keyTables.size;
}

std::string control_fault(const Block& block, uint32_t players) {
  // Only slots below the player count are looked at; codes in unused slots cannot make a state
  // fail.
  for (uint32_t slot = 0; slot < players; ++slot) {
    if (!control_code_sound(block(controlCode, slot))) return fault("controlCode", block(controlCode, slot));
  }
  return {};
}

}  // namespace

std::string save_block_fault(const uint8_t* bytes) {
  const Block block(bytes);
  const uint32_t point = block(resumePoint);
  if (point != 1 && point != 2) return fault("resumePoint", point);
  const uint32_t players = block(playerCount);
  if (players > kSlotCount) return fault("playerCount", players);
  // Players and monsters share the slots, so 5 players leave room for 3 monsters. The subtraction
  // cannot wrap because the player count was checked just before.
  if (block(monsterCount) > kSlotCount - players) return fault("monsterCount", block(monsterCount));
  if (block(aiJoinCount) > kSlotCount) return fault("aiJoinCount", block(aiJoinCount));
  if (block(bombCount) > kBombSlots) return fault("bombCount", block(bombCount));
  if (block(levelIndex) >= kLevels) return fault("levelIndex", block(levelIndex));
  // Unlike the level index, the arena number may equal 8.
  if (block(arenaNumber) > kLevels) return fault("arenaNumber", block(arenaNumber));
  if (block(demoIndex) >= 4 * demoTable.count) return fault("demoIndex", block(demoIndex));
  // The pointer is tested only while the demo flag is set. The sum is taken in 64 bits so that a
  // pointer near the top of the 32-bit range cannot wrap to a small value and pass.
  if (block(demoFlag) != 0 && uint64_t{block(demoPointer)} + heap_layout::kDemoRecordingRoom > heap.size)
    return fault("demoPointer", block(demoPointer));
  return control_fault(block, players);
}

}  // namespace blastra
