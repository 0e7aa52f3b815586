/*
 * Converts UTF-16 to UTF-8, or only measures the result when there is no output buffer. A
 * surrogate pair becomes one code point, and an unpaired surrogate stops the conversion with
 * false. utf16_to_char_string measures, converts into a heap buffer and then cuts the text to the
 * caller's size.
 */
#include <cstdlib>

#include "text/bounded_copy.h"
#include "text/utf_encoding.h"

namespace {

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

size_t EncodedLength(uint32_t code_point) {
  if (code_point < (1u << 7)) return 1;
  if (code_point < (1u << 11)) return 2;
  if (code_point < (1u << 16)) return 3;
  if (code_point < (1u << 21)) return 4;
  if (code_point < (1u << 26)) return 5;
  return 6;
}

void Encode(uint32_t code_point, size_t length, uint8_t* out) {
  static constexpr uint8_t kLeadMarks[7] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
  if (length == 1) {
    out[0] = static_cast<uint8_t>(code_point);
    return;
  }
  // Fills from the back, six bits at a time: 0x20AC gives 0xAC, then 0x82, and leaves 2 for the
  // lead byte 0xE2.
  for (size_t k = length - 1; k > 0; --k) {
    out[k] = static_cast<uint8_t>(0x80 | (code_point & 0x3F));
    code_point >>= 6;
  }
  out[0] = static_cast<uint8_t>(kLeadMarks[length] | code_point);
}

}  // namespace

bool utf16_conv_utf8(uint8_t* out, size_t* out_length, const uint16_t* in, size_t in_size) {
  // *out_length is the capacity on entry and the length produced on return, also after a failure.
  const size_t capacity = out != nullptr ? *out_length : 0;
  size_t length = 0;
  bool ok = true;
  for (size_t i = 0; i < in_size; ++i) {
    uint32_t code_point = in[i];
    if (IsHighSurrogate(code_point)) {
      if (i + 1 >= in_size || !IsLowSurrogate(in[i + 1])) {
        ok = false;
        break;
      }
      // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      code_point = 0x10000 + ((code_point - 0xD800) << 10) + (in[i + 1] - 0xDC00u);
      ++i;
    } else if (IsLowSurrogate(code_point)) {
      ok = false;
      break;
    }
    const size_t encoded = EncodedLength(code_point);
    if (out != nullptr) {
      // length never exceeds capacity here, so the difference cannot wrap.
      if (encoded > capacity - length) {
        ok = false;
        break;
      }
      Encode(code_point, encoded, out + length);
    }
    length += encoded;
  }
  *out_length = length;
  return ok;
}

bool utf16_to_char_string(const uint16_t* in, char* out, size_t size) {
  size_t units = 0;
  while (in[units] != 0) ++units;
  size_t length = 0;
  if (!utf16_conv_utf8(nullptr, &length, in, units)) return false;
  auto* buffer = static_cast<uint8_t*>(malloc(length + 1));
  if (buffer == nullptr) return false;
  const bool ok = utf16_conv_utf8(buffer, &length, in, units);
  buffer[length] = 0;
  // A text cut to size still counts as success.
  if (ok) string_copy_bounded(out, reinterpret_cast<const char*>(buffer), size);
  free(buffer);
  return ok;
}
