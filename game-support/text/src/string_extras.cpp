// Functions only the current variant has.
#include <cstring>

#include "char_class.h"
#include "text/string_util.h"

// Replaces byte for byte, so the length stays the same and a run of three gives three times c.
void string_replace_whitespace_with_single_character(char* text, char c) {
  if (text == nullptr) return;
  for (char* p = text; *p != '\0'; ++p) {
    if (char_is_space(*p)) *p = c;
  }
}

// A run shrinks to its own first byte, so a tab followed by a space stays a tab.
void string_replace_multi_space_with_single_space(char* text) {
  if (text == nullptr) return;
  char* out = text;
  bool after_space = false;
  for (const char* in = text; *in != '\0'; ++in) {
    const bool space = char_is_space(*in);
    if (!(space && after_space)) *out++ = *in;
    after_space = space;
  }
  *out = '\0';
}

namespace {

// Copies the bytes of text that keep() accepts, cut to size, terminated;
// returns the length of the uncut result.
template <typename Keep>
size_t CopyFiltered(char* out, const char* text, size_t size, Keep keep) {
  size_t length = 0;
  for (const char* in = text; *in != '\0'; ++in) {
    if (!keep(*in)) continue;
    // Kept bytes are counted even when they are no longer stored. The sum on the left avoids size
    // - 1, which would wrap for a size of 0.
    if (length + 1 < size) out[length] = *in;
    ++length;
  }
  // With size 4 and four kept bytes the terminator goes to out[3], after the three stored ones.
  if (size > 0) out[length < size ? length : size - 1] = '\0';
  return length;
}

}  // namespace

size_t string_remove_all_whitespace(char* out, const char* text, size_t size) {
  return CopyFiltered(out, text, size, [](char c) { return !char_is_space(c); });
}

size_t string_copy_only_ascii(char* out, const char* text, size_t size) {
  return CopyFiltered(out, text, size, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Drops tabs and line feeds as well as every byte of a multi-byte UTF-8 sequence.
    return byte >= 32 && byte <= 126;
  });
}

size_t string_count_occurrences_single_character(const char* text, char c) {
  size_t count = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == c) ++count;
  }
  return count;
}

int string_index_last_occurance(const char* text, char c) {
  const char* found = strrchr(text, c);
  return found == nullptr ? -1 : static_cast<int>(found - text);
}

int string_find_index_substring_string(const char* text, const char* needle) {
  // An empty needle is found at index 0.
  const char* found = strstr(text, needle);
  return found == nullptr ? -1 : static_cast<int>(found - text);
}
