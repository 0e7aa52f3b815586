// Our palette: four colour ramps of 64 shades, black at 0, the text colours
// of the menu and the medal table made bright, the window colours of arena 5
// a sky, 255 the flash colour white.
#pragma once

#include <cstdint>

namespace blastra::image {

// Ramps: the first index of each 64-shade ramp, darkest first.
inline constexpr uint8_t kGreyRamp = 0;
inline constexpr uint8_t kGreenRamp = 64;
inline constexpr uint8_t kOrangeRamp = 128;
inline constexpr uint8_t kPurpleRamp = 192;
inline constexpr uint8_t kSky = 131;
inline constexpr uint8_t kSkyStripe = 103;
inline constexpr uint8_t kCloud = 227;
inline constexpr uint8_t kShadow = 1;

// A shade of a ramp, 0 darkest to 63 brightest (kept off the colours with
// roles of their own).
uint8_t shade(uint8_t ramp, int level);

// 768 bytes of 6-bit red, green, blue.
const uint8_t* palette_bytes();

}  // namespace blastra::image
