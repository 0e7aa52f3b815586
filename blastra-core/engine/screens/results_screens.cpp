// The figures of the screens between rounds: the medal table and the
// winners of a match.
#include "results_screens.h"

#include <algorithm>

#include "blits.h"
#include "engine_memory.h"
#include "heap_layout.h"
#include "player_slots.h"
#include "segments.h"
#include "text_font.h"

namespace blastra {
namespace {

using namespace layout;
namespace pictures = heap_layout;

constexpr uint32_t kMostMedals = 5;
constexpr uint32_t kMedalSize = 22;
constexpr uint32_t kMedalStep = 23;
constexpr uint8_t kSkynet = 4;
constexpr uint32_t kWinnersRow = 57;

struct Layout {
  uint32_t background;
  Table<uint32_t, 8> medals;
  Table<uint32_t, 8> names;
};

// Modes other than 1 and 2, Skynet's 4 included, share the first background and layout.
Layout layout_of(uint8_t mode) {
  if (mode == 1) return {pictures::medalBackgrounds[1], medalRowsColor, nameRowsColor};
  if (mode == 2) return {pictures::medalBackgrounds[2], medalRowsSex, nameRowsSex};
  return {pictures::medalBackgrounds[0], medalRowsSelfie, nameRowsSelfie};
}

// `winnerSlot` holds the slot times 4, so 20 means slot 5.
uint32_t winner() { return get(winnerSlot) / 4; }

// Whether the slot's newest medal is the one of this round's victory.
bool newest_is_this_rounds(uint32_t slot) {
  if (slot == winner()) return true;
  return get(teamModeSetting) == kSkynet && get(playerTeam, slot) == get(playerTeam, winner());
}

void draw_medals(uint32_t slot, uint32_t row) {
  uint32_t medals = std::min(get(resultsVictories, slot), kMostMedals);
  // `phase` is a byte offset into sixteen 2-byte frame entries and moves on every 4 counts. Each
  // further medal runs two entries ahead, and the mask wraps the sum: at count 60 the phase is 30,
  // so the second medal reads offset 34 & 31 = 2.
  uint32_t phase = ((get(resultsAnim) >> 2) & 15) * 2;
  for (uint32_t k = 0; k < medals; ++k) {
    // Only the last medal drawn is left out while `medalBlink` is 1. With more than five victories
    // that is the fifth one.
    if (k + 1 == medals && get(medalBlink) == 1 && newest_is_this_rounds(slot)) continue;
    uint32_t frame = peek<uint16_t>(medalFrames.offset + ((phase + 4 * k) & 31));
    blitSprite(pictures::medalSheet + frame, int64_t{row} + kMedalStep * k, kMedalSize, kMedalSize, false);
  }
}

}  // namespace

void drawMedalTable() {
  Layout table = layout_of(get(resultsTeamMode));
  copy_bytes(screenBuffer.offset, segment_address(get(fs), table.background), screenBuffer.size);
  set(textColourIndex, 0);
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    uint32_t name = get(table.names, slot);
    for (uint32_t letter = 0; letter < 3; ++letter) {
      // The letters are read from the `blockDrawList` area, four bytes a slot, so the names have
      // to be there before this runs; a brick pass writes its own list to the same place.
      drawText(peek<uint8_t>(blockDrawList.offset + 4 * slot + letter), screenBuffer.offset + name + 8 * letter,
               get(textColourIndex));
    }
    set(textColourIndex, get(textColourIndex) + 1);
    draw_medals(slot, get(table.medals, slot));
  }
}

void drawWinners() {
  uint32_t team = get(playerTeam, winner());
  uint32_t players = playerSlotCount();
  uint32_t members = 0;
  for (uint32_t slot = 0; slot < players; ++slot) members += get(playerTeam, slot) == team;
  // The frame changes every 16 counts and repeats after 64.
  uint32_t frame = peek<uint32_t>(resultsSnapshot.offset + 4 * ((get(resultsAnim) >> 4) & 3));
  uint8_t width = get(resultsSnapshot, 16);
  uint8_t rows = get(resultsSnapshot, 17);
  // Figures stand 24 pixels apart, so half the row is 12 per member: three members start at 124,
  // 148 and 172, centred on column 160.
  int64_t x = 160 - 12 * int64_t{members};
  for (uint32_t member = 0; member < members; ++member) {
    blitSprite(frame, kWinnersRow * 320 + x + 24 * member, width, rows, false);
  }
}

}  // namespace blastra
