// Locale-independent character classes of the text functions: white space is
// exactly tab, line feed, carriage return and space.
#pragma once

#include <array>
#include <cstdint>

enum : uint8_t {
  kCharClassSpace = 1,
  kCharClassDigit = 2,
};

extern const std::array<uint8_t, 256> kCharClassTable;

inline bool char_is_space(char c) { return (kCharClassTable[static_cast<uint8_t>(c)] & kCharClassSpace) != 0; }
inline bool char_is_digit(char c) { return (kCharClassTable[static_cast<uint8_t>(c)] & kCharClassDigit) != 0; }
