/*
 * Hands out heap copies of texts, which the caller releases with free. Null and empty input give
 * null, just as a failed conversion or allocation does. The wide conversions measure, allocate and
 * then convert, in the multibyte encoding of the current C locale.
 */
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "text/utf_encoding.h"

namespace {

char* CopyUnlessEmpty(const char* text) {
  if (text == nullptr || *text == '\0') return nullptr;
  return strdup(text);
}

}  // namespace

char* utf8_to_local_string_alloc(const char* text) { return CopyUnlessEmpty(text); }

char* local_to_utf8_string_alloc(const char* text) { return CopyUnlessEmpty(text); }

wchar_t* utf8_to_utf16_string_alloc(const char* text) {
  if (text == nullptr || *text == '\0') return nullptr;
  // With a null destination mbstowcs only counts, and leaves the terminator out of the count,
  // hence length + 1 below.
  const size_t length = mbstowcs(nullptr, text, 0);
  if (length == static_cast<size_t>(-1)) return nullptr;
  auto* wide = static_cast<wchar_t*>(calloc(length + 1, sizeof(wchar_t)));
  if (wide == nullptr) return nullptr;
  if (mbstowcs(wide, text, length + 1) == static_cast<size_t>(-1)) {
    free(wide);
    return nullptr;
  }
  return wide;
}

char* utf16_to_utf8_string_alloc(const wchar_t* text) {
  if (text == nullptr || *text == L'\0') return nullptr;
  const size_t length = wcstombs(nullptr, text, 0);
  if (length == static_cast<size_t>(-1)) return nullptr;
  auto* bytes = static_cast<char*>(calloc(length + 1, 1));
  if (bytes == nullptr) return nullptr;
  if (wcstombs(bytes, text, length + 1) == static_cast<size_t>(-1)) {
    free(bytes);
    return nullptr;
  }
  return bytes;
}
