/*
 * Turns a text into a number only if all its characters are digits of the base; otherwise the
 * result is 0, the same as for a real zero. Checking first keeps out the signs and leading blanks
 * that strtoul accepts.
 */
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "char_class.h"
#include "text/string_util.h"

unsigned string_to_unsigned(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (!char_is_digit(*c)) return 0;
  }
  return static_cast<unsigned>(strtoul(text, nullptr, 10));
}

unsigned string_hex_to_unsigned(const char* text) {
  if (text == nullptr) return 0;
#if !GAME_SUPPORT_LEGACY
  if (strlen(text) < 2) return 0;
#endif
  const char* digits = text;
  // A bare "0x" leaves no digits and gives 0.
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits += 2;
  if (*digits == '\0') return 0;
  for (const char* c = digits; *c != '\0'; ++c) {
    if (!isxdigit(static_cast<unsigned char>(*c))) return 0;
  }
  return static_cast<unsigned>(strtoul(digits, nullptr, 16));
}
