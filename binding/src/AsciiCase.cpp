/*
 * Folds the letters A to Z alone, independent of locale, and leaves other bytes, UTF-8 ones
 * included, unchanged.
 */
#include "AsciiCase.h"

namespace mivu::tools {

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string AsciiLowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

// The prefix must already be lower case, since only text is folded; an empty prefix matches.
bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i)
    if (AsciiLower(text[i]) != lowerPrefix[i]) return false;
  return true;
}

}  // namespace mivu::tools
