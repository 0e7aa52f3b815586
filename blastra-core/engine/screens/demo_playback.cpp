/*
 * Feeds recorded key bytes to the demo players and raises the escape flag when a key is pressed or
 * the frames run out.
 */
#include "demo_playback.h"

#include <algorithm>

#include "engine_memory.h"
#include "heap_layout.h"
#include "key_tables.h"
#include "segments.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kKeysPerPlayer = 7;

}  // namespace

void demoKeyPlayback() {
  // The player count lies in the save block: never more than `demoKeys` holds.
  uint32_t players = std::min(get(demoPlayers), kSlotCount);
  for (uint32_t player = 0; player < players; ++player) {
    // Counts bytes, not bits: the players' bytes lie in turn, so two players use up two bytes a
    // frame.
    uint32_t position = get(demoBitPosition);
    uint32_t offset = get(demoPointer) + heap_layout::demo_recording::keys + position;
    uint8_t keys = peek<uint8_t>(segment_address(get(fs), offset));
    set(demoBitPosition, position + 1);
    // Bit n becomes key n of the player's seven: a byte of 5 presses keys 0 and 2. The top bit is
    // ignored.
    for (uint32_t key = 0; key < kKeysPerPlayer; ++key) {
      set(demoKeys, player * kKeysPerPlayer + key, static_cast<uint8_t>((keys >> key) & 1));
    }
  }
  if (anyKeyPressed()) {
    set(escapeFlag, 1);
    set(idleFrames, get(idleReload));
  }
  uint32_t frames = get(demoFrames) - 1;
  set(demoFrames, frames);
  if (frames == 0) set(escapeFlag, 1);
}

}  // namespace blastra
