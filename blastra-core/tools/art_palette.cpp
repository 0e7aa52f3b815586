/*
 * Builds one 768-byte palette and writes it to each of the six fade slots and the menu slot. Four
 * computed ramps are laid down first, then a table of fixed colours overwrites single entries. The
 * same table steers shade() away from those entries, so art that asks for a ramp shade does not
 * pick up an unrelated colour.
 */
#include "art_palette.h"

#include <array>

#include "engine_layout.h"
#include "image_parts.h"

namespace blastra::image {
namespace {

struct Rgb {
  uint8_t red, green, blue;
};

// Colours that the engine uses by number: text colours, the window colours
// of arena 5, the sprite-row end mark and the flash colour.
constexpr struct {
  // An entry here both recolours the index and reserves it, so adding one can shift the shades
  // that existing art gets. The Hue constants in the header name these indexes directly and must
  // stay in step.
  uint8_t index;
  Rgb colour;
} kFixedColours[] = {
    {195, {63, 63, 20}}, {224, {40, 63, 63}}, {214, {63, 42, 20}}, {144, {40, 63, 40}},
    {98, {63, 63, 30}},  {42, {50, 50, 63}},  {62, {63, 45, 45}},  {37, {45, 63, 45}},
    {kSky, {30, 45, 63}}, {kSkyStripe, {22, 36, 56}}, {kCloud, {60, 60, 63}}, {223, {52, 52, 58}},
    {248, {63, 0, 63}},  {255, {63, 63, 63}},
    // Red, blue, yellow, cyan, skin and pink, then ink and white.
    {2, {24, 3, 3}},     {6, {42, 8, 6}},     {10, {58, 16, 12}},  {14, {63, 36, 30}},
    {18, {5, 8, 30}},    {22, {10, 18, 50}},  {26, {24, 36, 63}},  {30, {44, 50, 63}},
    {34, {38, 28, 0}},   {38, {56, 46, 4}},   {46, {63, 58, 16}},  {50, {63, 63, 42}},
    {54, {0, 24, 30}},   {58, {4, 42, 48}},   {66, {20, 58, 62}},  {70, {42, 63, 63}},
    {74, {44, 26, 16}},  {78, {58, 40, 28}},  {82, {63, 52, 40}},
    {86, {44, 10, 30}},  {90, {60, 24, 46}},  {94, {63, 44, 56}},
    {102, {4, 4, 7}},    {106, {60, 60, 63}},
};

std::array<uint8_t, 768> build() {
  std::array<uint8_t, 768> bytes{};
  const float hue[4][3] = {{0.8f, 0.85f, 1.0f}, {0.3f, 1.0f, 0.4f}, {1.0f, 0.6f, 0.25f}, {0.75f, 0.35f, 1.0f}};
  // Index 0 is skipped and stays black. Brightness runs from 8 to 63 and the hue factors are at
  // most 1, so channels fit 6 bits: index 96 is green at level 32, about 35.9, stored as 10, 35,
  // 14.
  for (int index = 1; index < 256; ++index) {
    int level = index % 64;
    float brightness = 8.0f + level * 55.0f / 63.0f;
    for (int channel = 0; channel < 3; ++channel) {
      bytes[index * 3 + channel] = static_cast<uint8_t>(brightness * hue[index / 64][channel]);
    }
  }
  for (const auto& fixed : kFixedColours) {
    bytes[fixed.index * 3] = fixed.colour.red;
    bytes[fixed.index * 3 + 1] = fixed.colour.green;
    bytes[fixed.index * 3 + 2] = fixed.colour.blue;
  }
  return bytes;
}

bool has_role(int index) {
  for (const auto& fixed : kFixedColours) {
    if (fixed.index == index) return true;
  }
  // Black counts as taken too, so shade() does not hand it out.
  return index == 0;
}

}  // namespace

uint8_t shade(uint8_t ramp, int level) {
  int index = ramp + (level < 0 ? 0 : level > 63 ? 63 : level);
  // Searches outward from the wanted index, darker side first. Purple level 32 is 224, which is
  // taken, as is 223, so the result is 225. The division by 64 rejects a neighbouring ramp: 63 is
  // no answer for green.
  for (int step = 0; step < 64; ++step) {
    if (!has_role(index - step) && (index - step) / 64 == ramp / 64) return static_cast<uint8_t>(index - step);
    if (!has_role(index + step) && (index + step) / 64 == ramp / 64) return static_cast<uint8_t>(index + step);
  }
  return static_cast<uint8_t>(ramp + 1);
}

// Each level still passes through shade(): the dark orange would be 144, which is reserved, so it
// becomes 143.
Hue ramp_hue(uint8_t ramp) { return {shade(ramp, 16), shade(ramp, 32), shade(ramp, 48), shade(ramp, 60)}; }

const uint8_t* palette_bytes() {
  // Built on the first call and kept for the rest of the run, so callers may hold the pointer but
  // must not free it.
  static const std::array<uint8_t, 768> bytes = build();
  return bytes.data();
}

void place_palettes(ImageWriter& image) {
  // Every screen fades in to the same palette: the pictures share it.
  for (uint32_t screen = 0; screen < 6; ++screen) {
    image.place("fade palette " + std::to_string(screen), layout::fadePalettes.offset + screen * 768,
                palette_bytes(), 768);
  }
  image.place("menuPalette", layout::menuPalette.offset, palette_bytes(), 768);
}

}  // namespace blastra::image
