/*
 * Compares the built engine image with values known in advance: tables at fixed offsets, board
 * layouts, closing orders, slot records, demo recordings and pictures. The checks read
 * engine_image(), the pristine copy, so nothing the engine does at run time can change the
 * outcome. Numbers in the image are little-endian. Data that differs by arena is reached in two
 * steps, first the arena's entry in an offset table and then the data at that offset.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "heap_layout.h"

namespace blastra::testing {
namespace {

using namespace layout;
namespace pictures = heap_layout;

// Low byte first, the order the image uses: 23285 is 0x5AF5 and becomes F5 5A.
std::vector<uint8_t> u16(std::initializer_list<int> values) {
  std::vector<uint8_t> bytes;
  for (int value : values) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
  }
  return bytes;
}

// long long takes in both negative numbers and the full unsigned range. The shifts keep the two's
// complement form, so -640 becomes 80 FD FF FF.
std::vector<uint8_t> u32(std::initializer_list<long long> values) {
  std::vector<uint8_t> bytes;
  for (long long value : values) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  return bytes;
}

// No closing NUL is added, so a spot compares just the letters given and says nothing about the
// byte after them.
std::vector<uint8_t> text(const std::string& value) { return {value.begin(), value.end()}; }

// The offset counts from the start of the image, and the length of bytes decides how much is
// compared. A spot may therefore check just the start or the end of a long table.
struct Spot {
  const char* what;
  uint32_t offset;
  std::vector<uint8_t> bytes;
};

// The three height tables overlap, so a change in one shows in another. fallHeights + 64 and
// hopHeights + 30 are both 0x16B0E, and hopHeights + 82 is 0x16B42, where jumpHeights begins.
// Entries are two bytes wide there, which makes + 30 entry 15. For tables of four-byte values the
// same step is written as 4 times the index, as in 40 * 4.
const Spot kSpots[] = {
    {"arenaSequence", 0x1569D, {1, 2, 6, 4, 3, 8, 5, 7, 66}},
    {"diseaseTable", 0x157B2, {1, 2, 3, 4, 5, 6, 5, 4, 3, 6, 5, 1, 2, 4, 2, 4}},
    {"text colours", 0x157C2, {98, 98, 42, 42, 62, 62, 37, 37, 195, 195, 224, 224, 214, 214, 144, 144}},
    {"panTable", 0x16C5E, {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"shadeTable edges", 0x156B1 + 63, {31, 63}},
    {"shadeTable top", 0x156B1 + 255, {127}},
    {"blinkTable first run", 0x11C67 + 15, {1, 0}},
    {"blinkTable second run", 0x11C67 + 32, {0, 1}},
    {"styleTime", 0x14CE6, u32({0x200, 0x200, 0x030, 0x200, 0x100, 0x200, 0x200, 0x130})},
    {"waitApocalypseEnd", 0x14C66, u32({0, 0, 0, 0, 1, 0, 0, 0})},
    {"startPermutations row 0", 0x152EA, u32({10, 4, 2, 6, 14, 12, 0, 8})},
    {"startPermutations row 15", 0x152EA + 15 * 32, u32({6, 10, 14, 0, 4, 2, 12, 8})},
    {"teamTableColor", 0x16BF6, u32({0, 0, 1, 1, 2, 2, 3, 3})},
    {"teamTableSex", 0x16C1A, u32({0, 1, 0, 1, 0, 1, 0, 1})},
    {"bombRecordOffset", 0x16C3E, u32({0x17C34, 0x17C48})},
    {"joinCodes", 0x15535, u32({0, 7, 14, 21, 28, 35, 42, 49, 64})},
    {"aiJoinCodes end", 0x15555 + 28, u32({113, 666})},
    {"pauseAnimationTable", 0x146E2, u32({48, 0, 48, 0, 48, 96, 144})},
    {"pauseAnimationTable end", 0x146E2 + 40 * 4, u32({666})},
    {"fallHeights", 0x16ACE, u16({0, 0, 1, 2, 3})},
    {"fallHeights last is hopHeights 15", 0x16ACE + 64, u16({2})},
    {"hopHeights 15", 0x16AF0 + 30, u16({2, 4, 5, 7})},
    {"hopHeights 0 is fallHeights 17", 0x16AF0, u16({18, 20, 21})},
    {"hopHeights 49", 0x16AF0 + 98, u16({0})},
    {"jumpHeights 0 is hopHeights 41", 0x16B42, u16({13, 11, 10})},
    {"jumpHeights 15", 0x16B42 + 30, u16({1, 2, 3})},
    {"jumpHeights 49", 0x16B42 + 98, u16({0})},
    {"arena8CornerFrames", 0x1463A, {0, 24, 0, 48}},
    {"arena8SideFrames", 0x1463E + 17, {72, 96, 72, 0}},
    {"arena8BottomFrames", 0x157D2, u16({23285, 23236, 33600, 23236})},
    {"arena2TileFrames second half", 0x157F2 + 64, u32({0, 16, 0, 32, 32})},
    {"picture lists", 0x14C26, u32({0x4E200, 0x5DC00, 8, 0xABE00, 0xBB800, 0xCB200, 0xDAC00, 16})},
    {"template sprite sets", 0x1588E, u32({86024, 86224, 86124, 86324})},
    {"template sheets", 0x158AE, u32({576000, 640000})},
    {"template rows", 0x158CE, u16({23, 25})},
    {"template widths", 0x158DE, u16({23, 23})},
    {"template anchors", 0x158EE, u32({0, -640})},
    {"readyTemplate", 0x108D2, text("    isready 2 kill              ")},
    {"readyTemplate page 2", 0x108D2 + 64, text("hostedby cpu nb:")},
    {"emptySlotText", 0x12515, text(" join   us    !!")},
    {"nameTemplate page 2", 0x12595 + 64, text("name ?  ")},
    {"scroller restart mark", 0x12168 + 20, text("5.5 *")},
    {"scroller end mark", 0x12168 + 428, {0xDB}},
    {"specialNames end", 0x1484E + 84, text("FFFF")},
    {"skyBombDelayTable", 0x16E63, u32({3, 16, 2, 21})},
    {"skyBombDropTable 0", 0x16EB3, {161, 0, 0, 0, 0xFA, 0xFF, 1, 0, 155, 0, 0, 0}},
    {"skyBombDropTable 2", 0x16EB3 + 24, {113, 0, 0, 0, 6, 0, 0xFF, 0xFF, 155, 0, 0, 0}},
    {"scrollingObjects 1", 0x16CCF + 20, u32({320 * 80 + 296, 350, 575, 12224, 1})},
    {"idle reload", 0x17037, u32({3200})},
    {"titleCountdown", 0x17207, u32({420})},
    {"monsterTurnTable", 0x1704B, u32({8, 24, 16, 0, 16, 24, 8, 0})},
    {"demo turn indexes", 0x170AB, u32({0, 4, 8, 12, 16, 20, 24, 28})},
    {"reverseDirection", 0x170CB, u32({24, 0, 16, 0, 8, 0, 0, 0})},
    {"brickBonusSequence", 0x19320, {0, 1, 0, 14, 11, 2, 0, 13}},
    {"brickBonusSequence end", 0x19320 + 96, {14, 15, 11}},
    {"monsterDropTable", 0x19387, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"playerNames pad 1", 0x18A64 + 7, {'a', 'a', 'a', 0x87}},
    {"playerNames computer 2", 0x18A64 + 64 + 14, {'b', 'o', 't', 0x87}},
    {"demo control codes", 0x18781, u32({-64, -57, -50})},
    {"selectorCount", 0x1B3EF, u32({1, 0})},
    {"register block", 0, std::vector<uint8_t>(64, 0)},
    {"resumePoint", 0x16CCE, {0}},
};

class ImageTest : public EngineTest {};

TEST_F(ImageTest, TablesAndValuesLieAtTheirOffsets) {
  const uint8_t* image = engine_image();
  // A wrong size stops the test here, because the spots are read without a bounds check of their
  // own.
  ASSERT_EQ(engine_image_size(), kEngineMemorySize);
  for (const Spot& spot : kSpots) {
    std::vector<uint8_t> found(image + spot.offset, image + spot.offset + spot.bytes.size());
    EXPECT_EQ(found, spot.bytes) << spot.what;
  }
}

// The row of a board layout as text: "#" wall, "+" brick, "." free, "B" bumper.
std::string board_row(uint32_t layout_offset, int row) {
  // An unknown block becomes "?", which matches no expected row and so shows up in the failure
  // text.
  std::string result;
  for (int column = 0; column < 19; ++column) {
    uint8_t cell = engine_image()[layout_offset + row * 32 + column];
    result += cell == 1 ? '#' : cell == 2 ? '+' : cell == 66 ? 'B' : cell == 0 ? '.' : '?';
  }
  return result;
}

uint32_t image_u32(uint32_t offset) {
  const uint8_t* image = engine_image();
  // A byte is promoted to a signed int before a shift. The top byte is made unsigned first, as 128
  // or more shifted by 24 would not fit an int.
  return image[offset] | image[offset + 1] << 8 | image[offset + 2] << 16 | uint32_t{image[offset + 3]} << 24;
}

TEST_F(ImageTest, BoardsFollowThePerArenaTables) {
  const struct {
    int arena, row;
    const char* text;
  } rows[] = {{1, 3, "#+++++..+++..+++++#"}, {2, 10, "#.#+#+#+#+#+#+#.###"}, {3, 0, "#BBBBBBB###BBBBBBB#"},
              {4, 9, "#.++++#.+++...++#.#"}, {5, 6, "#######+#+#+#######"}, {6, 2, "#.#######+#######.#"},
              {7, 2, "#+#.#+#+#+#.#+##.##"}, {8, 4, "##+#+#.#+#+#.#+#+##"}};
  for (const auto& row : rows) {
    // Arenas count from 1 and the table from 0, with four bytes an entry: arena 8 is read at + 28.
    uint32_t layout = image_u32(boardBlocks.offset + 4 * (row.arena - 1));
    EXPECT_EQ(board_row(layout, row.row), row.text) << "arena " << row.arena;
    // A row takes 32 bytes but shows 19 cells; column 25 stands for the hidden rest.
    EXPECT_EQ(engine_image()[layout + row.row * 32 + 25], 1) << "padding columns are walls";
  }
  // + 16 is the entry of arena 5 and + 24 below that of arena 7. Inside a layout, 32 + 8 is row 1,
  // column 8, and its 114 is the push bonus of the pickup tests.
  uint32_t items5 = image_u32(boardItems.offset + 16);
  EXPECT_EQ(engine_image()[items5 + 32 + 8], 114);
  EXPECT_EQ(engine_image()[items5 + 11 * 32 + 10], 94);
  uint32_t items7 = image_u32(boardItems.offset + 24);
  EXPECT_EQ(engine_image()[items7 + 32 + 17], 94);
}

// The counters give the order in which cells close, and in arena 1 they wind inwards. The top row
// takes 1 to 17, the right side goes down to 27, the bottom row runs back to 43, the left side
// climbs to 52 at row 2, and 53 starts the next ring beside it. A counter is one byte, so 255 is
// the highest. The 0 cells checked here lie in the outer wall.
TEST_F(ImageTest, ApocalypseBlocksCountAsTheArenasClose) {
  const struct {
    int arena, row, column, counter;
  } cells[] = {{1, 1, 1, 1},   {1, 1, 17, 17},  {1, 11, 17, 27}, {1, 11, 1, 43}, {1, 2, 1, 52},   {1, 2, 2, 53},
               {1, 3, 2, 96},  {1, 3, 3, 97},   {1, 4, 3, 132},  {1, 6, 9, 255}, {1, 0, 5, 0},    {3, 1, 5, 1},
               {3, 8, 4, 102}, {3, 8, 5, 105},  {3, 11, 9, 255}, {5, 1, 7, 40},  {5, 5, 6, 1},    {5, 11, 11, 51},
               {5, 7, 17, 110}, {6, 6, 9, 134}, {6, 12, 9, 0}};
  for (const auto& cell : cells) {
    uint32_t block = image_u32(apocalypseTable.offset + 4 * (cell.arena - 1));
    EXPECT_EQ(engine_image()[block + cell.row * 32 + cell.column], cell.counter)
        << "arena " << cell.arena << " row " << cell.row << " column " << cell.column;
  }
  const uint32_t masks[] = {0, 0, 7, 0, 3, 0, 0, 0};
  for (int arena = 0; arena < 8; ++arena) {
    // The mask follows the 13 rows of 32 counters, hence + 416. Arenas 3 and 5 are the ones with a
    // mask other than 0.
    EXPECT_EQ(image_u32(image_u32(apocalypseTable.offset + 4 * arena) + 416), masks[arena]) << arena + 1;
  }
}

TEST_F(ImageTest, SlotRecordsHoldTheArenasStartValues) {
  auto record = [](int arena) { return image_u32(boardSlotData.offset + 4 * (arena - 1)); };
  auto u16_at = [](uint32_t offset) { return engine_image()[offset] | engine_image()[offset + 1] << 8; };
  // Start positions are two bytes a slot, so + 6 is slot 3.
  EXPECT_EQ(u16_at(record(2) + slot_record::startX + 6), 245);
  EXPECT_EQ(u16_at(record(7) + slot_record::startY), 41);
  // A bomb record is five values of four bytes, 20 bytes in all, the same distance as between the
  // two bombRecordOffset entries 0x17C34 and 0x17C48.
  for (int word = 0; word < 5; ++word) {
    const uint32_t arena3[] = {8, 8, 210, 3, 0};
    EXPECT_EQ(image_u32(record(3) + slot_record::defaultBombRecord + 4 * word), arena3[word]);
  }
  EXPECT_EQ(image_u32(record(3) + slot_record::playersPush), 1u);
  EXPECT_EQ(image_u32(record(3) + slot_record::freeze + 4), 250u);
  // Four bytes a slot: + 20 is slot 5.
  EXPECT_EQ(image_u32(record(5) + slot_record::extraLives + 20), 2u);
  // Record 3, value 3. The fuse checked next is value 2 of record 0.
  EXPECT_EQ(image_u32(record(8) + slot_record::slotBombRecords + 20 * 3 + 12), 2u) << "monster speed";
  EXPECT_EQ(image_u32(record(8) + slot_record::slotBombRecords + 8), 220u) << "monster fuse";
  EXPECT_EQ(engine_image()[record(6) + slot_record::brickBonusTable + 15], 193);
  EXPECT_EQ(engine_image()[record(2) + slot_record::brickBonusTable + 16 + 4], 0);
}

TEST_F(ImageTest, DemoRecordingsLieInTheHeap) {
  for (uint32_t demo = 0; demo < 16; ++demo) {
    // The table holds offsets within the heap, so the heap's own offset must be added.
    uint32_t recording = heap.offset + image_u32(demoTable.offset + 4 * demo);
    uint32_t players = image_u32(recording + pictures::demo_recording::players);
    uint32_t frames = image_u32(recording + pictures::demo_recording::frames);
    EXPECT_GE(players, 2u);
    EXPECT_LE(players, 4u);
    // The keys take one byte for each player and frame, so four players and 927 frames need 3708
    // bytes. A recording that outgrew its room would run into whatever lies behind it.
    EXPECT_LE(pictures::demo_recording::keys + 4 + players * frames, pictures::kDemoRecordingRoom);
    uint8_t arena = engine_image()[recording + pictures::demo_recording::arena];
    EXPECT_TRUE(arena >= 1 && arena <= 8);
  }
}

TEST_F(ImageTest, PicturesAndSheetsAreDrawn) {
  // Counts the pixels that are not 0 in a rectangle. Sheets are 320 pixels wide, so the next row
  // is always 320 bytes on, however narrow the piece.
  auto ink = [](uint32_t heap_offset, uint32_t width, uint32_t height) {
    int count = 0;
    for (uint32_t row = 0; row < height; ++row) {
      for (uint32_t column = 0; column < width; ++column) {
        count += engine_image()[heap.offset + heap_offset + row * 320 + column] != 0;
      }
    }
    return count;
  };
  // 320 x 200 is 64000, so not one pixel may be 0.
  EXPECT_EQ(ink(pictures::titlePicture, 320, 200), 64000) << "a full-screen picture covers the screen";
  EXPECT_EQ(ink(pictures::menuPicture, 320, 200), 64000);
  EXPECT_GT(ink(pictures::fontSheet, 8, 6), 0) << "glyph a";
  // 2143 is 6 * 320 + 223: row 6, column 223 of the sheet. This glyph has to stay empty, unlike
  // the others checked here.
  EXPECT_EQ(ink(pictures::fontSheet + 2143, 8, 6), 0) << "the scroller's blank glyph";
  EXPECT_GT(ink(pictures::itemSheet + pictures::itemTileOffset(1), 16, 16), 0);
  EXPECT_GT(ink(pictures::boardSheet + 96, 46, 64), 0) << "pause sign";
}

}  // namespace
}  // namespace blastra::testing
