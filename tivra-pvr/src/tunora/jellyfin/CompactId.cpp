/*
 * Packs a 32-digit lower-case hex id into 16 bytes and rebuilds the text on request.
 */
#include "tunora/jellyfin/CompactId.h"

namespace tunora::jellyfin {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The value of a lower-case hex digit, -1 for any other character.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

CompactId::CompactId(std::string_view text) {
  if (text.size() == 2 * m_bytes.size()) {
    size_t packed = 0;
    for (; packed < m_bytes.size(); ++packed) {
      const int high = HexValue(text[2 * packed]);
      const int low = HexValue(text[2 * packed + 1]);
      // Capitals end up here as well: packed, "AB" would come back as "ab".
      if (high < 0 || low < 0) break;
      // The first digit is the upper half: "af" gives 10 * 16 + 15 = 175.
      m_bytes[packed] = static_cast<uint8_t>(high * 16 + low);
    }
    if (packed == m_bytes.size()) return;
  }
  // After a break some bytes are already written; Text() ignores them once m_text is set.
  m_text = std::make_unique<std::string>(text);
}

std::string CompactId::Text() const {
  if (m_text) return *m_text;
  std::string text;
  text.reserve(2 * m_bytes.size());
  for (const uint8_t byte : m_bytes) {
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0x0F];
  }
  return text;
}

}  // namespace tunora::jellyfin
