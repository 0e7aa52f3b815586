/*
 * Trims in place and returns the pointer it was given, so a heap string can still be freed through
 * it.
 */
#include <cstring>

#include "char_class.h"
#include "text/string_util.h"

char* string_trim_whitespace_left(char* text) {
  if (text == nullptr) return nullptr;
  size_t skip = 0;
  while (char_is_space(text[skip])) ++skip;
  if (skip > 0) memmove(text, text + skip, strlen(text + skip) + 1);
  return text;
}

char* string_trim_whitespace_right(char* text) {
  if (text == nullptr) return nullptr;
  size_t length = strlen(text);
  while (length > 0 && char_is_space(text[length - 1])) --length;
  text[length] = '\0';
  return text;
}

char* string_trim_whitespace(char* text) {
  // Cutting the right end first leaves fewer bytes to move; null passes through both calls.
  string_trim_whitespace_right(text);
  return string_trim_whitespace_left(text);
}
