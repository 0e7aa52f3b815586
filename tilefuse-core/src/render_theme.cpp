/*
 * Picks one of two constant palettes by the global dark_theme and turns a cell's exponent into a
 * tile colour or label. Both lookups share one range test, so colour and label agree on which
 * exponents are drawable.
 */
#include "render_theme.h"

bool dark_theme = false;

const render_theme color_lut = {
    0xFFFAF8EF,
    0xFFB9AC9F,
    0xFFCDC0B4,
    0xFF776E65,
    0xFFFFFFFF,
    0x776E65,
    0xFAF8EF,
    {0xFFCDC0B4, 0xFFEEE4DA, 0xFFEDE0C8, 0xFFF2B179, 0xFFF59563, 0xFFF67C5F, 0xFFF65E3B, 0xFFEDCF72, 0xFFEDCC61,
     0xFFEDC850, 0xFFEDC53F, 0xFFEDC22E, 0xFF82D228, 0xFF71CF24, 0xFF60CC20, 0xFF4FC81C, 0xFF3EC518, 0xFF2EC214},
};

const render_theme color_lut_dark = {
    0xFF050710,
    0xFF465360,
    0xFF323F4B,
    0xFFC8C8C8,
    0xFF000000,
    0x88919A,
    0x050710,
    {0xFF323F4B, 0xFF111B25, 0xFF121F37, 0xFF0D3264, 0xFF0D4B78, 0xFF086991, 0xFF08789B, 0xFF123083, 0xFF28309E,
     0xFF5037AF, 0xFF643AC0, 0xFF823DD1, 0xFF14641E, 0xFF12781C, 0xFF108C1A, 0xFF0EA018, 0xFF0CB416, 0xFF0AC814},
};

namespace {

// Indexed by exponent like the tiles arrays, so a larger kMaxExponent needs entries in all three;
// a missing label would be a null pointer.
const char* const label_lut[kMaxExponent + 1] = {
    "",    "2",    "4",    "8",    "16",   "32",    "64",    "128",   "256",
    "512", "1024", "2048", "4096", "8192", "16384", "32768", "65536", "131072",
};

bool InTable(int32_t exponent) { return exponent > 0 && exponent <= kMaxExponent; }

}  // namespace

const render_theme& render_current_theme() { return dark_theme ? color_lut_dark : color_lut; }

// Exponent 11 gives tiles[11], 0xFFEDC22E in the light theme; 18 or -1 gives empty_cell.
uint32_t render_tile_colour(const render_theme& theme, int32_t exponent) {
  return InTable(exponent) ? theme.tiles[exponent] : theme.empty_cell;
}

const char* render_tile_label(int32_t exponent) { return InTable(exponent) ? label_lut[exponent] : ""; }
