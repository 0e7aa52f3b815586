/*
 * Decodes, counts, skips and copies UTF-8 text. The counting, skipping and copying functions find
 * code points by their continuation bytes alone, while the two decoders take the length from the
 * lead byte. utf8cpy advances with utf8skip, so a cut falls between code points.
 */
#include <cstring>

#include "text/utf_encoding.h"

namespace {

bool IsContinuation(char c) { return (static_cast<uint8_t>(c) & 0xC0) == 0x80; }

int LeadingOnes(uint8_t byte) {
  int ones = 0;
  while (ones < 8 && (byte & (0x80 >> ones)) != 0) ++ones;
  return ones;
}

}  // namespace

size_t utf8_conv_utf32(uint32_t* out, size_t out_capacity, const char* in, size_t in_size) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(in);
  size_t count = 0;
  size_t i = 0;
  while (count < out_capacity && i < in_size) {
    const uint8_t lead = bytes[i];
    const int ones = LeadingOnes(lead);
    if (ones == 0) {
      out[count++] = lead;
      ++i;
      continue;
    }
    // Stops at a continuation byte in lead position, at 0xFE or 0xFF, and at a sequence longer
    // than the input left; the code points decoded so far still count.
    if (ones == 1 || ones > 6 || static_cast<size_t>(ones) > in_size - i) break;
    // Keeps the payload bits of the lead: 0xE2 has three leading ones, so the mask 0xF leaves 2.
    uint32_t value = lead & ((1u << (7 - ones)) - 1);
    for (int k = 1; k < ones; ++k) value = (value << 6) | (bytes[i + k] & 0x3F);
    out[count++] = value;
    i += static_cast<size_t>(ones);
  }
  return count;
}

const char* utf8skip(const char* text, size_t n) {
  for (; n > 0 && *text != '\0'; --n) {
    // The terminator is not a continuation byte, so the skip below cannot run past it.
    ++text;
    while (IsContinuation(*text)) ++text;
  }
  return text;
}

size_t utf8len(const char* text) {
  if (text == nullptr) return 0;
  size_t count = 0;
  for (; *text != '\0'; ++text) {
    if (!IsContinuation(*text)) ++count;
  }
  return count;
}

size_t utf8cpy(char* out, size_t size, const char* text, size_t max_code_points) {
  if (size == 0) return 0;
  if (text == nullptr) {
    out[0] = '\0';
    return 0;
  }
  const size_t room = size - 1;
  const char* end = text;
  for (size_t n = 0; n < max_code_points && *end != '\0'; ++n) {
    const char* next = utf8skip(end, 1);
    // With size 4, "ab" and a two-byte sequence need 4 bytes but room is 3, so only "ab" is
    // copied.
    if (static_cast<size_t>(next - text) > room) break;
    end = next;
  }
  const auto length = static_cast<size_t>(end - text);
  memmove(out, text, length);
  out[length] = '\0';
  return length;
}

uint32_t utf8_walk(const char** cursor) {
  const auto* p = reinterpret_cast<const uint8_t*>(*cursor);
  const uint8_t lead = *p;
  // The cursor stays on the terminator, so further calls keep returning 0.
  if (lead == 0) return 0;
  ++p;
  uint32_t value = lead;
  int continuation_bytes = 0;
  if (lead >= 0x80) {
    if (lead < 0xE0) {
      value = lead & 0x1F;
      continuation_bytes = 1;
    } else if (lead < 0xF0) {
      value = lead & 0x0F;
      continuation_bytes = 2;
    } else {
      value = lead & 0x07;
      continuation_bytes = 3;
    }
  }
  // A sequence cut off by the terminator gives the bits read so far and leaves the cursor on the
  // terminator.
  for (int k = 0; k < continuation_bytes && *p != 0; ++k, ++p) value = (value << 6) | (*p & 0x3F);
  *cursor = reinterpret_cast<const char*>(p);
  return value;
}
