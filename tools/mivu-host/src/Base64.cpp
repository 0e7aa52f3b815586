/*
 * Decodes Base64 by collecting six bits per character and emitting a byte whenever eight are
 * there.
 */
#include "Base64.h"

#include <cstdint>

namespace mivu::host {

namespace {

int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

bool DecodeBase64(const std::string& text, std::string& bytes) {
  std::string data = text;
  while (!data.empty() && data.back() == '=') {
    data.pop_back();
  }
  // One character left over holds only six bits, too few for a byte.
  if (text.size() - data.size() > 2 || data.size() % 4 == 1) {
    return false;
  }
  bytes.clear();
  uint32_t bits = 0;
  int bitCount = 0;
  for (const char c : data) {
    const int value = ValueOf(c);
    if (value < 0) {
      return false;
    }
    bits = (bits << 6) | static_cast<uint32_t>(value);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      // "TWE=" gives 18 bits: "M", "a" and two unused bits. Older bits shifted out of the top were
      // already emitted.
      bytes += static_cast<char>((bits >> bitCount) & 0xFF);
    }
  }
  return true;
}

}  // namespace mivu::host
