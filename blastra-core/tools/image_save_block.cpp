// Initial values of the save block and of the selector table.
#include <string>
#include <vector>

#include "engine_layout.h"
#include "image_parts.h"

namespace blastra::image {
namespace {

using namespace layout;

// Writes 16 records of five 32-bit words each. The fields go out in the order of the struct, and
// only y is converted on the way.
void place_scrolling_objects(ImageWriter& image) {
  struct Object {
    uint32_t y, position, limit, sheet, mask;
  };
  const Object objects[16] = {
      {120, 0, 508, 5184, 1},   {80, 350, 575, 12224, 1}, {151, 480, 598, 5184, 0},  {9, 38, 671, 5184, 1},
      {97, 100, 512, 5184, 1},  {59, 180, 1007, 5184, 0}, {161, 250, 799, 5184, 0},  {57, 300, 655, 12224, 1},
      {129, 55, 503, 5184, 1},  {68, 400, 572, 12224, 0}, {166, 200, 597, 5184, 1},  {33, 300, 679, 5184, 0},
      {89, 400, 538, 12224, 0}, {19, 900, 1008, 5184, 0}, {174, 600, 991, 12224, 1}, {55, 800, 655, 12224, 1},
  };
  std::vector<uint32_t> words;
  for (const Object& object : objects) {
    // y becomes a screen offset at column 296 of its 320-byte line: y 120 gives 320 * 120 + 296 =
    // 38696.
    words.insert(words.end(), {320 * object.y + 296, object.position, object.limit, object.sheet, object.mask});
  }
  image.place_u32("scrollingObjects", scrollingObjects.offset, words);
}

void place_sky_bombs(ImageWriter& image) {
  image.place_u32("skyBombDelayTable", skyBombDelayTable.offset,
                  {3, 16, 2, 21, 8, 17, 9, 5, 20, 15, 8, 12, 20, 15, 12, 10, 6, 25, 17});
  // The pairs are column first, then row, the reverse of the item lists of the boards. The column
  // is 1 or 17, and the sign of the values below depends on which.
  const int cells[31][2] = {{1, 5},  {1, 9},   {17, 3}, {1, 5},  {17, 9},  {1, 1},  {17, 5}, {1, 11},
                            {17, 11}, {1, 5},  {17, 9}, {1, 1},  {17, 1},  {1, 7},  {17, 5}, {1, 11},
                            {17, 9}, {1, 3},   {17, 11}, {1, 9}, {17, 3},  {1, 1},  {17, 1}, {1, 11},
                            {17, 5}, {1, 9},   {17, 7}, {1, 1},  {17, 1},  {1, 3},  {17, 11}};
  std::vector<uint8_t> bytes;
  // Appends the low `width` bytes of the value, lowest first. Each drop takes 4 + 2 + 2 + 4 = 12
  // bytes with no padding, so the widths below decide the record's layout.
  auto put = [&bytes](uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  for (const auto& cell : cells) {
    bool left_wall = cell[0] == 1;
    // The cell as an index into a board layer with 32 bytes a row: column 1, row 5 is 161.
    put(static_cast<uint32_t>(cell[1] * 32 + cell[0]), 4);
    // The cast to 16 bits keeps the two's complement form, so -6 goes out as the bytes FA FF.
    // Column 17 gets the same two values with their signs turned round.
    put(static_cast<uint16_t>(left_wall ? -6 : 6), 2);
    put(static_cast<uint16_t>(left_wall ? 1 : -1), 2);
    put(155, 4);
  }
  image.place("skyBombDropTable", skyBombDropTable.offset, bytes.data(), bytes.size());
}

void place_monster_tables(ImageWriter& image) {
  image.place_u32("monsterTurnTable", monsterTurnTable.offset, {8, 24, 16, 0, 16, 24, 8, 0, 8, 24, 8, 0, 8, 24, 16, 0});
  image.place_u32("demo turn indexes", demoTurnIndexes.offset, {0, 4, 8, 12, 16, 20, 24, 28});
  // Indexed by the direction used as a byte offset: words 0, 2, 4 and 6.
  image.place_u32("reverseDirection", reverseDirection.offset, {24, 0, 16, 0, 8, 0, 0, 0});
  std::vector<uint8_t> drops;
  // Each entry is its own index, so the drops run once through 0 to 15, as many values as a slot
  // record has monster drop codes.
  for (uint8_t i = 0; i < 16; ++i) drops.push_back(i);
  image.place_u8("monsterDropTable", monsterDropTable.offset, drops);
  // The values stay within 0 to 15, matching the 16 brick codes of a slot record; several of them
  // repeat so that some codes come up more often.
  image.place_u8("brickBonusSequence", brickBonusSequence.offset,
                 {0, 1, 0, 14, 11, 2, 0, 13, 1, 11, 2, 14, 0, 6, 15, 0, 10, 0, 1, 14, 11, 0, 3, 0, 1,
                  0, 15, 0, 4, 0, 11, 2, 0, 2, 1, 0, 14, 0, 0, 15, 0, 0, 5, 11, 0, 15, 0, 7, 2, 15,
                  11, 0, 1, 3, 0, 0, 0, 14, 0, 2, 0, 14, 0, 11, 14, 9, 0, 15, 0, 11, 7, 0, 13, 1, 0,
                  14, 2, 11, 0, 15, 0, 1, 4, 0, 2, 6, 0, 11, 7, 8, 2, 1, 0, 1, 2, 11, 14, 15, 11});
}

void place_timers(ImageWriter& image) {
  image.place_u32("pictureDelay", pictureDelay.offset, {25});
  image.place_u32("demoIndex", demoIndex.offset, {4});
  image.place_u32("idle reload value", idleReload.offset, {3200});
  image.place_u32("drawScreenTimer", drawScreenTimer.offset, {500});
  image.place_u32("wonScreenTimer", wonScreenTimer.offset, {1200});
  image.place_u32("matchWonTimer", matchWonTimer.offset, {1200});
  image.place_u32("noSurvivorDelay", noSurvivorDelay.offset, {100});
  image.place_u32("roundTimer", roundTimer.offset, {100});
  image.place_u32("titleCountdown", titleCountdown.offset, {420});
}

void place_key_tables(ImageWriter& image) {
  std::string names(playerNames.size, '\0');
  for (uint32_t set = 0; set < 8; ++set) {
    // Names start 7 bytes apart, the second group 64 bytes after the first: set 2 writes bytes 14
    // to 17 and 78 to 81. These starts are the numbers listed in joinCodes. Each replacement is as
    // long as what it replaces, so the text keeps its size and the gaps stay zero.
    names.replace(7 * set, 4, "aaa\x87");
    names.replace(64 + 7 * set, 4, "bot\x87");
  }
  image.place_text("playerNames", playerNames.offset, names);
  std::vector<int32_t> demo_codes;
  // The codes run from -64 to -15; being negative, none of them equals an entry of joinCodes.
  for (int32_t slot = 0; slot < 8; ++slot) demo_codes.push_back(-64 + 7 * slot);
  image.place_values<int32_t>("demo control codes", demoControlCodes.offset, demo_codes);
}

}  // namespace

void place_save_block(ImageWriter& image) {
  place_scrolling_objects(image);
  place_sky_bombs(image);
  place_monster_tables(image);
  place_timers(image);
  place_key_tables(image);
  // The selector table starts with one entry, whose base is 0; the count and the entry belong
  // together.
  image.place_u32("selectorCount", selectorCount.offset, {1});
  image.place_u32("selector 0", selectorBase.offset, {0});
}

}  // namespace blastra::image
