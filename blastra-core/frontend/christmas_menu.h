// The menu's look in the Christmas period (20 to 31 December): the menu
// picture of the engine image under falling snow with a row of fir trees,
// over the menu's own palette, so the slot boxes and texts stay readable.
#pragma once

#include <cstdint>

namespace blastra {

inline constexpr uint32_t kChristmasPaletteSize = 768;
inline constexpr uint32_t kChristmasPictureSize = 64000;

// `Menu_christmas`: fills `palette` (768 bytes of 6-bit colours) and
// `picture` (320 x 200 palette indexes) from the pristine engine image. The
// two may be the menu's own palette and picture in the engine memory.
void christmas_menu_paint(uint8_t* palette, uint8_t* picture);

// Copies the Christmas palette over `menuPalette` and the picture over the
// menu picture in the heap.
void christmas_menu_install();

}  // namespace blastra
