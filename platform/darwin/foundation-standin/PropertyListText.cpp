/*
 * Turns UTF-8 or UTF-16 bytes into valid UTF-8 in one forward pass. ValidUtf8 copies the sequences
 * that WellFormedLength measures, while Utf16BigEndianToUtf8 joins surrogate pairs and encodes
 * through AppendCodePoint. That helper checks nothing, so surrogates must be sorted out before it
 * is called. Neither conversion reports failure: bad input shows up only as replacement characters
 * in the result.
 */
#include "PropertyListText.h"

#include <cstdint>

namespace mivu::platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at `at`, 0 when none starts there.
size_t WellFormedLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    return 1;
  }
  size_t length = 0;
  // The range of the second byte narrows for overlong forms, surrogates and
  // code points above U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 80 80 would spell U+0000 in three bytes, so after E0 the second byte starts at A0. After
    // ED it ends at 9F, because ED A0 80 would be the surrogate U+D800.
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return 0;
  }
  // The length test goes first: it keeps byte(at + 1) from reading past the end of a sequence cut
  // short.
  if (length > text.size() - at || byte(at + 1) < low || byte(at + 1) > high) {
    return 0;
  }
  for (size_t i = 2; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      return 0;
    }
  }
  return length;
}

void AppendCodePoint(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t length = WellFormedLength(text, at);
    if (length == 0) {
      result += kReplacement;
      // Moves one byte, not the length the lead announced, so a good character after a broken lead
      // survives: E2 41 gives U+FFFD and then "A".
      ++at;
    } else {
      result.append(text.substr(at, length));
      at += length;
    }
  }
  return result;
}

std::string Utf16BigEndianToUtf8(std::string_view units) {
  const size_t count = units.size() / 2;
  const auto unit = [&](size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(units[2 * i]) << 8 |
                                 static_cast<unsigned char>(units[2 * i + 1]));
  };
  std::string result;
  result.reserve(units.size());
  for (size_t i = 0; i < count; ++i) {
    const uint32_t first = unit(i);
    if (IsHighSurrogate(first) && i + 1 < count && IsLowSurrogate(unit(i + 1))) {
      // Each surrogate carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendCodePoint(result, 0x10000 + ((first - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(first) || IsLowSurrogate(first)) {
      // Uses up this unit alone, so a unit after an unpaired high surrogate is still read in its
      // own right.
      result += kReplacement;
    } else {
      AppendCodePoint(result, first);
    }
  }
  return result;
}

}  // namespace mivu::platform
