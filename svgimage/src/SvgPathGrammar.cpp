/*
 * Helps a reader step through path data without computing any values: it skips numbers, tells how
 * many a command letter takes and when one character is an arc flag. Nothing is kept between
 * calls; the caller carries the position and the count of arguments read.
 */
#include "SvgPathGrammar.h"

namespace svgimage {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool SkipNumber(std::string_view text, size_t& at) {
  size_t i = at;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      ++digits;
    }
  }
  // Digits before and after the point count together, so "5." and ".5" pass, while "." or "-"
  // alone fails and leaves `at` unmoved.
  if (digits == 0) {
    return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t exponent = i + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
      ++exponent;
    }
    // Without digits after it the "e" is not part of the number: "2em" ends before the "e".
    if (exponent < text.size() && IsDigit(text[exponent])) {
      for (i = exponent; i < text.size() && IsDigit(text[i]); ++i) {
      }
    }
  }
  at = i;
  return true;
}

uint64_t NumbersPerSegment(char command) {
  switch (command) {
    case 'm': case 'M': case 'l': case 'L': case 't': case 'T':
      return 2;
    case 'h': case 'H': case 'v': case 'V':
      return 1;
    case 's': case 'S': case 'q': case 'Q':
      return 4;
    case 'c': case 'C':
      return 6;
    case 'a': case 'A':
      return 7;
    default:
      return 0;
  }
}

bool IsArcFlag(uint64_t perSegment, uint64_t argument, char c) {
  // Arguments count from 0, so the flags follow two radii and a rotation; SkipNumber would take
  // "01" as one number.
  return perSegment == 7 && (argument == 3 || argument == 4) && (c == '0' || c == '1');
}

}  // namespace svgimage
