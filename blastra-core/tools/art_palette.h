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

// Hues of the sprite art beside the four ramps, each darkest first; their
// indexes are taken out of the grey and green ramps.
struct Hue {
  uint8_t dark, mid, light, bright;
};
inline constexpr Hue kRed = {2, 6, 10, 14};
inline constexpr Hue kBlue = {18, 22, 26, 30};
inline constexpr Hue kYellow = {34, 38, 46, 50};
inline constexpr Hue kCyan = {54, 58, 66, 70};
inline constexpr Hue kSkin = {74, 78, 82, 82};
inline constexpr Hue kPink = {86, 90, 94, 94};
inline constexpr uint8_t kInk = 102;    // outlines
inline constexpr uint8_t kWhite = 106;  // eyes and highlights
// A hue from a ramp: four of its shades.
Hue ramp_hue(uint8_t ramp);

// A shade of a ramp, 0 darkest to 63 brightest (kept off the colours with
// roles of their own).
uint8_t shade(uint8_t ramp, int level);

// 768 bytes of 6-bit red, green, blue.
const uint8_t* palette_bytes();

}  // namespace blastra::image
