// Constant tables of the data segment: tables that decide behaviour, the
// tables of the drawing code.
#include <vector>

#include "engine_layout.h"
#include "heap_layout.h"
#include "image_parts.h"
#include "start_places.h"

namespace blastra::image {
namespace {

using namespace layout;
namespace heap = heap_layout;

// Builds runs of equal values that alternate between 1 and 0 and grow shorter towards the end. The
// listed runs cover 192 entries; the thirteenth is a run of 1, so the filling below goes on with
// 0.
std::vector<uint8_t> blink_table() {
  const int runs[] = {16, 17, 17, 17, 17, 17, 16, 15, 14, 13, 12, 11, 10};
  std::vector<uint8_t> table;
  uint8_t value = 1;
  for (int run : runs) {
    table.insert(table.end(), run, value);
    value ^= 1;
  }
  // Runs of 9 fill the rest. The last one may pass the end by up to eight entries, which the
  // resize cuts off.
  while (table.size() < blinkTable.size) {
    table.insert(table.end(), 9, value);
    value ^= 1;
  }
  table.resize(blinkTable.size);
  return table;
}

std::vector<uint8_t> shade_table() {
  std::vector<uint8_t> table;
  // Four bands of 64 colours map to one shade each: 31, 63, 95 and 127. Colour 130 gives 2 * 32 +
  // 31 = 95.
  for (int colour = 0; colour < 256; ++colour) table.push_back(static_cast<uint8_t>((colour / 64) * 32 + 31));
  return table;
}

void place_game_tables(ImageWriter& image) {
  image.place("blinkTable", blinkTable.offset, blink_table().data(), blinkTable.size);
  image.place("shadeTable", shadeTable.offset, shade_table().data(), shadeTable.count);
  image.place_u8("diseaseTable", diseaseTable.offset, {1, 2, 3, 4, 5, 6, 5, 4, 3, 6, 5, 1, 2, 4, 2, 4});
  // The order is the one in which the demo recordings take their arenas; the end mark has to stay
  // last.
  image.place_u8("arenaSequence", arenaSequence.offset, {1, 2, 6, 4, 3, 8, 5, 7, kArenaSequenceEnd});
  // Nineteen positions share the 16 values 0 to 15, so 6, 7 and 8 in the middle appear twice.
  image.place_u8("panTable", panTable.offset, {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9, 10, 11, 12, 13, 14, 15});
  // The three team tables give a slot's team under each mode: slot 5 is in team 5, team 2 or team
  // 1. The first puts every slot on its own, the second pairs neighbours and the third alternates.
  image.place_u32("teamTableSelfie", teamTableSelfie.offset, {0, 1, 2, 3, 4, 5, 6, 7, 0});
  image.place_u32("teamTableColor", teamTableColor.offset, {0, 0, 1, 1, 2, 2, 3, 3, 0});
  image.place_u32("teamTableSex", teamTableSex.offset, {0, 1, 0, 1, 0, 1, 0, 1, 0});
  std::vector<uint32_t> records;
  // Bomb records are 20 bytes each, five 32-bit words as in the slot records, so slot 3 lies 60
  // bytes in.
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) records.push_back(bombRecord.offset + 20 * slot);
  image.place_u32("bombRecordOffset", bombRecordOffset.offset, records);
  // The codes are the starts of the names in playerNames: 7 * n for the first eight and 64 + 7 * n
  // for the next. The list ends with 666.
  image.place_values<int32_t>("joinCodes", joinCodes.offset,
                              {0, 7, 14, 21, 28, 35, 42, 49, 64, 71, 78, 85, 92, 99, 106, 113, 666});
  // The same values as entries 8 to 15 of joinCodes. mustMatch marks them as lying over bytes
  // already placed, so the two lists have to change together and this one has to come second.
  image.place_values<int32_t>("aiJoinCodes", aiJoinCodes.offset, {64, 71, 78, 85, 92, 99, 106, 113},
                              Overlap::mustMatch);
  image.place_values<int32_t>("pictureEntryTable", pictureEntryTable.offset, {-1});
  image.place_values<int32_t>("sampleEntryTable", sampleEntryTable.offset, {-1});
  image.place_u32("styleTime", styleTime.offset, {0x200, 0x200, 0x030, 0x200, 0x100, 0x200, 0x200, 0x130});
  // Only entry 4 is set, the entry for which apocalypseTable picks the quarters block.
  image.place_u32("waitApocalypseEnd", waitApocalypseEnd.offset, {0, 0, 0, 0, 1, 0, 0, 0});
  image.place_u8("exitCodeSource", exitCodeSource.offset, {0});
  // 64000 is 320 * 200, one byte for each pixel of a full screen.
  image.place_u32("loaderOutputSize", loaderOutputSize.offset, {64000});
}

void place_start_permutations(ImageWriter& image) {
  std::vector<uint32_t> rows;
  // Sixteen rows of eight, row by row: row 5, slot 3 is entry 43. A demo recording's start row is
  // such a row number, so there have to be as many rows as those numbers reach.
  for (uint32_t row = 0; row < 16; ++row) {
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) rows.push_back(start_offset(row, slot));
  }
  image.place_u32("startPermutations", startPermutations.offset, rows);
}

void place_height_tables(ImageWriter& image) {
  // The three tables overlap: only the entries each one is used for are
  // placed, and the last entry of `fallHeights` is also entry 15 of
  // `hopHeights`.
  image.place_values<int16_t>("fallHeights", fallHeights.offset,
                              {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 17,
                               18, 20, 21, 23, 24, 25, 24, 23, 21, 20, 18, 17, 15, 14, 12, 2});
  // Starts at entry 15, whose 2 the fallHeights placement has just written; mustMatch ties the
  // two, so changing either 2 means changing both. The heights peak at 22 in entries 31 and 32 and
  // end at 0 in entry 49.
  image.place_values<int16_t>("hopHeights", static_cast<uint32_t>(hopHeights.at(15)),
                              {2, 4, 5, 7, 8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 22,
                               21, 20, 19, 18, 17, 16, 15, 14, 13, 11, 10, 8, 7, 5, 4, 2, 0},
                              Overlap::mustMatch);
  // Also covers entries 15 to 49, but with a lower peak of 14, again at entries 31 and 32.
  image.place_values<int16_t>("jumpHeights", static_cast<uint32_t>(jumpHeights.at(15)),
                              {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12, 12, 13, 13, 14, 14,
                               13, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0});
}

void place_drawing_tables(ImageWriter& image) {
  // Neighbouring slots share a colour in this table and the next, the same pairs as in
  // teamTableColor.
  image.place_u8("wonTextColours", wonTextColours.offset, {98, 98, 42, 42, 62, 62, 37, 37});
  image.place_u8("textColours", textColours.offset, {195, 195, 224, 224, 214, 214, 144, 144});
  image.place_u8("arena8CornerFrames", arena8CornerFrames.offset, {0, 24, 0, 48});
  // The two runs of zeros keep the rest in place: 4 + 13 + 3 + 12 makes 32 entries, with 72, 96,
  // 72 at 17 to 19.
  std::vector<uint8_t> side = {0, 24, 48, 24};
  side.insert(side.end(), 13, 0);
  side.insert(side.end(), {72, 96, 72});
  side.insert(side.end(), 12, 0);
  image.place_u8("arena8SideFrames", arena8SideFrames.offset, side);
  std::vector<uint16_t> bottom;
  for (int i = 0; i < 4; ++i) bottom.insert(bottom.end(), {23285, 23236, 33600, 23236});
  image.place_u16("arena8BottomFrames", arena8BottomFrames.offset, bottom);
  std::vector<uint32_t> tiles;
  // Sixteen entries alternate between 0 and 16 before the sixteen irregular ones below, 32 in all.
  for (int i = 0; i < 8; ++i) tiles.insert(tiles.end(), {0, 16});
  tiles.insert(tiles.end(), {0, 16, 0, 32, 32, 0, 48, 48, 0, 64, 80, 96, 112, 128, 16, 0});
  image.place_u32("arena2TileFrames", arena2TileFrames.offset, tiles);
  // Frame offsets in steps of 48, closed by 666, which is not a frame.
  std::vector<uint32_t> pause = {48, 0, 48, 0, 48, 96, 144, 96, 48, 0, 48, 0, 48, 0, 48, 0, 48, 0, 48, 96,
                                 144, 96, 48, 0, 48, 0, 48, 0, 48, 0, 48, 0, 48, 0, 48, 0, 48, 0, 48, 0, 666};
  image.place_u32("pauseAnimationTable", pauseAnimationTable.offset, pause);
}

void place_picture_lists(ImageWriter& image) {
  // The last word of this list and the next is the byte length of the pictures before it: two of 4
  // bytes make 8, four make 16. Adding a picture means raising it too.
  image.place_u32("drawPictureList", drawPictureList.offset,
                  {heap::drawPictures[0], heap::drawPictures[1], 8});
  image.place_u32("matchWonPictureList", matchWonPictureList.offset,
                  {heap::matchWonPictures[0], heap::matchWonPictures[1], heap::matchWonPictures[2],
                   heap::matchWonPictures[3], 16});
  // Every arena has exactly four entries and no length word. Arenas with fewer pictures repeat
  // them, so that arena 5 alternates between two and arena 3 names its one picture four times.
  const std::vector<std::vector<uint32_t>> lists = {
      {heap::arena1Pictures[0], heap::arena1Pictures[1], heap::arena1Pictures[2], heap::arena1Pictures[1]},
      {heap::arena2Pictures[0], heap::arena2Pictures[1], heap::arena2Pictures[2], heap::arena2Pictures[0]},
      {heap::arena3Picture, heap::arena3Picture, heap::arena3Picture, heap::arena3Picture},
      {heap::arena4Picture, heap::arena4Picture, heap::arena4Picture, heap::arena4Picture},
      {heap::arena5Pictures[0], heap::arena5Pictures[1], heap::arena5Pictures[0], heap::arena5Pictures[1]},
      {heap::arena6Picture, heap::arena6Picture, heap::arena6Picture, heap::arena6Picture},
      {heap::arena7Picture, heap::arena7Picture, heap::arena7Picture, heap::arena7Picture},
      {heap::arena8Picture, heap::arena8Picture, heap::arena8Picture, heap::arena8Picture}};
  constexpr uint32_t kListsStart = 0x14D36;
  std::vector<uint32_t> starts;
  for (size_t arena = 0; arena < lists.size(); ++arena) {
    // Four entries of 4 bytes make the step of 16: arena 3 starts at 0x14D56. A fifth picture in a
    // list would run into the next one.
    uint32_t start = kListsStart + static_cast<uint32_t>(arena) * 16;
    image.place_u32("arena picture list " + std::to_string(arena + 1), start, lists[arena]);
    starts.push_back(start);
  }
  image.place_u32("arenaPictureLists", arenaPictureLists.offset, starts);
}

void place_medal_tables(ImageWriter& image) {
  // Row positions of the medal table, one screen offset a slot: names at
  // x 40, medals from x 80, rows 22 pixels apart from y 14.
  const Table<uint32_t, 8> medal_rows[] = {medalRowsSelfie, medalRowsColor, medalRowsSex};
  // Has to keep the order of medal_rows, because `mode` indexes both; index 1 is the colour mode,
  // which gets the wider gaps below.
  const Table<uint32_t, 8> name_rows[] = {nameRowsSelfie, nameRowsColor, nameRowsSex};
  for (int mode = 0; mode < 3; ++mode) {
    std::vector<uint32_t> medals;
    std::vector<uint32_t> names;
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
      // Mode 1 adds 4 pixels after each pair of slots, so that teams stand apart: slot 5 gets y =
      // 14 + 110 + 8 = 132, its medals offset 320 * 132 + 80 = 42320. The name sits 8 pixels
      // lower, at 44840.
      uint32_t y = 14 + 22 * slot + (mode == 1 ? 4 * (slot / 2) : 0);
      medals.push_back(320 * y + 80);
      names.push_back(320 * (y + 8) + 40);
    }
    image.place_u32("medal rows " + std::to_string(mode), medal_rows[mode].offset, medals);
    image.place_u32("name rows " + std::to_string(mode), name_rows[mode].offset, names);
  }
  std::vector<uint16_t> frames;
  for (uint16_t frame = 0; frame < 16; ++frame) {
    // Fourteen frames of 22 pixels reach x 308, and a fifteenth would not fit a 320-pixel line.
    // The last two therefore lie at row 77 from x 48, at offsets 24688 and 24710.
    frames.push_back(frame < 14 ? static_cast<uint16_t>(22 * frame)
                                : static_cast<uint16_t>(77 * 320 + 48 + 22 * (frame - 14)));
  }
  image.place_u16("medalFrames", medalFrames.offset, frames);
}

}  // namespace

// Places the tables group by group. Where one table lies over part of another, both are in the
// same group and the order inside it matters.
void place_tables(ImageWriter& image) {
  place_game_tables(image);
  place_start_permutations(image);
  place_height_tables(image);
  place_drawing_tables(image);
  place_picture_lists(image);
  place_medal_tables(image);
}

}  // namespace blastra::image
