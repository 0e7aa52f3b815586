/*
 * Decodes "%XX" escapes in a single pass, leaving a '%' that starts no escape as it is. Decoded
 * bytes are not looked at again, so "%2541" becomes "%41", not "A".
 */
#include "mivu/tools/PercentDecoding.h"

namespace mivu::tools {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsPercentEscapeAt(text, i)) {
      decoded += text[i];
      continue;
    }
    // For "%2F" this is 2 * 16 + 15 = 47, a '/'.
    decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
    i += 2;
  }
  return decoded;
}

bool IsPercentEscapeAt(std::string_view text, size_t at) {
  return at + 2 < text.size() && text[at] == '%' && HexValue(text[at + 1]) >= 0 && HexValue(text[at + 2]) >= 0;
}

}  // namespace mivu::tools
