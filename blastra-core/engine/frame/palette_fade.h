// Palette fades: `screenFlag` 1 fades `workPalette` out to black, 2 fades it
// in towards the palette of the screen being shown; each step sends the
// palette to the palette ports.
#pragma once

namespace blastra {

// Runs once per frame of either loop; does nothing while `screenFlag` is 0.
void paletteFadeStep();

// Sends `workPalette` to the DAC: index port 0x3C8 := 0, then 768 bytes to
// the data port 0x3C9.
void paletteUpload();

}  // namespace blastra
