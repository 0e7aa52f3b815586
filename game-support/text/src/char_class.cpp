/*
 * Builds the byte-indexed class table at compile time, so it is ready before dynamic
 * initialization runs; bytes without a class stay 0.
 */
#include "char_class.h"

namespace {

constexpr std::array<uint8_t, 256> BuildTable() {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ') table[c] = kCharClassSpace;
    if (c >= '0' && c <= '9') table[c] = kCharClassDigit;
  }
  return table;
}

}  // namespace

constinit const std::array<uint8_t, 256> kCharClassTable = BuildTable();
