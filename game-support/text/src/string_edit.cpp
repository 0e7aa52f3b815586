/*
 * Creates, replaces, splits and edits C strings. Functions that return a string allocate it on the
 * heap and leave its release to the caller, while the character edits at the end work in place.
 * string_set owns the string behind its target, and string_tokenize keeps its whole state in the
 * caller's cursor.
 */
#include <cstdlib>
#include <cstring>

#include "text/string_util.h"

char* string_init(const char* text) { return text == nullptr ? nullptr : strdup(text); }

void string_set(char** target, const char* text) {
  // The old string goes before the new one is copied, so text must not point into *target.
  free(*target);
  *target = string_init(text);
}

namespace {

// Counts the matches, allocates the exact size, then copies in a second pass. pattern_length must
// equal strlen(pattern), because strstr matches up to the terminator while the lengths drive the
// copying.
char* ReplaceSubstring(const char* text, const char* pattern, size_t pattern_length, const char* replacement,
                       size_t replacement_length) {
  if (text == nullptr) return nullptr;
  if (pattern == nullptr || replacement == nullptr || pattern_length == 0) return strdup(text);

  size_t matches = 0;
  // Resuming after the whole match keeps matches apart, as the second pass does: "aaa" with "aa"
  // counts 1, and a one-byte replacement gives 3 - 2 + 1 = 2 bytes.
  for (const char* found = strstr(text, pattern); found != nullptr; found = strstr(found + pattern_length, pattern))
    ++matches;
  const size_t text_length = strlen(text);
  // Each match changes the length by (replacement - pattern); compute in a
  // way that cannot wrap for a shorter replacement.
  const size_t result_length = text_length - matches * pattern_length + matches * replacement_length;
  char* result = static_cast<char*>(malloc(result_length + 1));
  if (result == nullptr) return nullptr;

  char* out = result;
  const char* rest = text;
  for (const char* found = strstr(rest, pattern); found != nullptr; found = strstr(rest, pattern)) {
    memcpy(out, rest, static_cast<size_t>(found - rest));
    out += found - rest;
    memcpy(out, replacement, replacement_length);
    out += replacement_length;
    rest = found + pattern_length;
  }
  // Brings the terminator along with the tail.
  strcpy(out, rest);
  return result;
}

}  // namespace

#if GAME_SUPPORT_LEGACY
char* string_replace_substring(const char* text, const char* pattern, const char* replacement) {
  return ReplaceSubstring(text, pattern, pattern ? strlen(pattern) : 0, replacement,
                          replacement ? strlen(replacement) : 0);
}
#else
char* string_replace_substring(const char* text, const char* pattern, size_t pattern_length,
                               const char* replacement, size_t replacement_length) {
  return ReplaceSubstring(text, pattern, pattern_length, replacement, replacement_length);
}
#endif

char* string_tokenize(char** cursor, const char* delimiter) {
  if (cursor == nullptr || *cursor == nullptr || delimiter == nullptr || *delimiter == '\0') return nullptr;
  char* start = *cursor;
  char* found = strstr(start, delimiter);
  // Without a further delimiter the token is the rest of the text and the cursor becomes null,
  // which ends the next call. "a," gives "a", then "".
  const size_t length = found != nullptr ? static_cast<size_t>(found - start) : strlen(start);
  char* token = static_cast<char*>(malloc(length + 1));
  if (token == nullptr) return nullptr;
  memcpy(token, start, length);
  token[length] = '\0';
  *cursor = found != nullptr ? found + strlen(delimiter) : nullptr;
  return token;
}

void string_remove_all_chars(char* text, char c) {
  if (text == nullptr) return;
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    // out never gets ahead of in, so no unread byte is overwritten.
    if (*in != c) *out++ = *in;
  }
  *out = '\0';
}

void string_replace_all_chars(char* text, char c, char replacement) {
  if (text == nullptr) return;
  for (char* p = text; *p != '\0'; ++p) {
    if (*p == c) *p = replacement;
  }
}
