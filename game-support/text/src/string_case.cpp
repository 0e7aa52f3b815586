/*
 * Searches without regard to case and changes case in place, byte by byte, with the
 * locale-dependent tolower and toupper. The casts to unsigned char keep bytes from 0x80 up from
 * reaching them as negative values.
 */
#include <cctype>
#include <cstring>

#include "text/string_util.h"

char* strcasestr_retro__(const char* text, const char* needle) {
  const size_t text_length = strlen(text);
  const size_t needle_length = strlen(needle);
  // An empty needle passes this check and matches at offset 0.
  if (needle_length > text_length) return nullptr;
  for (size_t start = 0; start + needle_length <= text_length; ++start) {
    size_t i = 0;
    while (i < needle_length && tolower(static_cast<unsigned char>(text[start + i])) ==
                                    tolower(static_cast<unsigned char>(needle[i])))
      ++i;
    if (i == needle_length) return const_cast<char*>(text + start);
  }
  return nullptr;
}

char* string_to_upper(char* text) {
  if (text == nullptr) return nullptr;
  for (char* c = text; *c != '\0'; ++c) *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
  return text;
}

char* string_to_lower(char* text) {
  if (text == nullptr) return nullptr;
  for (char* c = text; *c != '\0'; ++c) *c = static_cast<char>(tolower(static_cast<unsigned char>(*c)));
  return text;
}

char* string_ucwords(char* text) {
  if (text == nullptr) return nullptr;
  for (char* c = text; *c != '\0'; ++c) {
    // Only a space starts a new word, so a letter after a tab keeps its case.
    if (c == text || c[-1] == ' ') *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
  }
  return text;
}
