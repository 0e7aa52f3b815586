// The picture segment: the heap block the engine allocates at start-up (the
// first allocation, so it starts at `heap`) and that the image already fills.
// Offsets here are heap offsets; rows of every picture and sheet are 320
// bytes apart. The engine addresses them through the `fs` selector.
#pragma once

#include <cstdint>

namespace blastra::heap_layout {

inline constexpr uint32_t kPictureSize = 64000;
inline constexpr uint32_t kRowPitch = 320;

// Full-screen pictures.
inline constexpr uint32_t arena1Pictures[] = {0x0, 0x1F400, 0x2EE00};
inline constexpr uint32_t arena2Pictures[] = {0x172A00, 0xFA000, 0x109A00};
inline constexpr uint32_t arena3Picture = 0x124800;
inline constexpr uint32_t arena4Picture = 0x153600;
inline constexpr uint32_t arena5Pictures[] = {0x134200, 0x143C00};
inline constexpr uint32_t arena6Picture = 0x1B1200;
inline constexpr uint32_t arena7Picture = 0x29B800;
inline constexpr uint32_t arena8Picture = 0x347600;
inline constexpr uint32_t drawPictures[] = {0x4E200, 0x5DC00};
inline constexpr uint32_t matchWonPictures[] = {0xABE00, 0xBB800, 0xCB200, 0xDAC00};
inline constexpr uint32_t medalBackgrounds[] = {448000, 1646080, 1710080};
inline constexpr uint32_t menuPicture = 256000;
inline constexpr uint32_t titlePicture = 960000;

// Sheets: sprites and pieces cut out of 320-wide pictures.
inline constexpr uint32_t medalSheet = 512000;  // medals and the arena 2 pieces
inline constexpr uint32_t playerSheetEven = 576000;
inline constexpr uint32_t playerSheetOdd = 640000;
inline constexpr uint32_t boardSheet = 0x182400;
inline constexpr uint32_t itemSheet = 0x1D0680;
inline constexpr uint32_t fontSheet = 1954880;
inline constexpr uint32_t clockDigits = 0x169810;
inline constexpr uint32_t fallingPicturesEven = 0x2623C1;
inline constexpr uint32_t fallingPicturesOdd = 0x25D141;
inline constexpr uint32_t suddenDeathSheet = 0x33A5ED;
inline constexpr uint32_t suddenDeathPanel = suddenDeathSheet + 2483;
inline constexpr uint32_t suddenDeathDigitPlaces[] = {0x33CC89, 0x33CC91};

// Arena overlays: pictures of a whole screen whose pieces are drawn at the
// same screen position they have in the picture.
inline constexpr uint32_t arena4Overlay = 0x163000;
inline constexpr uint32_t arena6Overlay = 0x1C0C00;
inline constexpr uint32_t arena8Overlay = 0x337C00;
inline constexpr uint32_t arena8Figures = 0x357000;
inline constexpr uint32_t arena8Corners = 0x359318;

// Pieces of the item sheet named by their sheet offset.
inline constexpr uint32_t itemJumpBonus = 5232;           // 22 x 16
inline constexpr uint32_t itemBurningBonus = 55040;       // 31 x 27, + 32 a step
inline constexpr uint32_t itemShadows = 48071;            // 16 x 8, + 24 a size
inline constexpr uint32_t itemCloudSmall = 5184;          // 48 x 22, arena 5
inline constexpr uint32_t itemCloudLarge = 12224;         // 48 x 22, arena 5

// Arena 2 pieces inside the medal sheet.
inline constexpr uint32_t arena2Tiles = 0x7ED05;
inline constexpr uint32_t arena2Gate[] = {0x87A00, 0x87A21};   // 33 x 48
inline constexpr uint32_t arena2Statue = 0x83040;              // 48 x 42
inline constexpr uint32_t arena2BottomTiles[] = {0x80285, 0x80295};
inline constexpr uint32_t arena2SideTiles[] = {0x80245, 0x80255};

// Arena 7 pieces (88 x 36), inside the arena 8 overlay picture.
inline constexpr uint32_t arena7Pieces[] = {0x342240, 0x342328};

// Demo recordings: where the image puts the 16 recordings (demoTable holds
// these offsets) and the layout of one recording.
inline constexpr uint32_t demoRecordings = 0xFA00;
inline constexpr uint32_t kDemoRecordingRoom = 4000;
namespace demo_recording {
inline constexpr uint32_t players = 15, frames = 19, frameNumber = 23, startRow = 27;
inline constexpr uint32_t arena = 31, items = 33, keys = 288, firstKey = 4;
}  // namespace demo_recording

// Where the board lies on the screen: the 16 x 16 square of cell (row,
// column) has its top-left at screen (8 + 16 column, 16 row), so a slot
// centred on a cell (x & 15 = 4, y & 15 = 9) stands on its square. Walls
// and bumpers are part of each arena's background picture; bricks and items
// are drawn over it.
inline constexpr uint32_t kBoardScreenLeft = 8;
inline constexpr uint32_t kCellPixels = 16;
constexpr uint32_t cellScreenOffset(uint32_t row, uint32_t column) {
  return kCellPixels * row * kRowPitch + kBoardScreenLeft + kCellPixels * column;
}

// Player, rider and monster sheets: sprite_layout.h.

// Board sheet: the pause sign's frames (46 x 64) at 0, 48, 96 and 144, and
// from row 64 one row of 16 x 16 tiles for each arena (16 rows apart), a
// tile for each block value 1..11 in order: wall, brick, burning brick
// (3..10) and falling wall. Walls and bumpers are part of each arena's
// picture; the tiles give bricks and falling walls the arena's look.
inline constexpr uint32_t kBoardTileOrigin = 64 * kRowPitch;
inline constexpr uint32_t kBoardTiles = 11;
constexpr uint32_t boardTileOffset(uint32_t arena, uint32_t block) {
  return kBoardTileOrigin + (arena - 1) * 16 * kRowPitch + 16 * (block - 1);
}

// Item sheet: the sheet offset of the 16 x 16 tile that shows item code
// `code` (bombs 1..4, flames 5..53, bonuses 54..163 with two looks a kind,
// and one ash tile for the codes 164..192). Codes 193..200 have pieces of
// their own above.
inline constexpr uint32_t kItemTiles = 76;
constexpr uint32_t itemTile(uint32_t code) {
  if (code >= 1 && code <= 53) return code - 1;
  if (code >= 54 && code <= 163) return 53 + 2 * ((code - 54) / 10) + ((code - 54) & 1);
  return 75;
}
constexpr uint32_t itemTileOffset(uint32_t code) {
  uint32_t tile = itemTile(code);
  if (tile < 20) return 16 * tile;
  return (60 + 16 * ((tile - 20) / 20)) * kRowPitch + 16 * ((tile - 20) % 20);
}

}  // namespace blastra::heap_layout
