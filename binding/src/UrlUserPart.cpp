#include "mivu/tools/UrlUserPart.h"

#include <array>

namespace mivu::tools {

namespace {

struct Encoding {
  char raw;
  const char* encoded;
};

// In the order the advice names them.
constexpr std::array<Encoding, 5> kEncodings = {{{'@', "%40"}, {'/', "%2F"}, {'?', "%3F"}, {'#', "%23"}, {'|', "%7C"}}};

// "A", "A and B", "A, B and C".
std::string Enumeration(const std::string* items, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += i + 1 == count ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

bool FindUrlUserPart(std::string_view url, UrlUserPart& part) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return false;
  const size_t begin = schemeEnd + 3;
  const size_t at = url.rfind('@');
  if (at == std::string_view::npos || at < begin) return false;
  part.begin = begin;
  part.end = at;
  return true;
}

std::string RawUserPartCharacters(std::string_view userPart) {
  std::string found;
  for (const Encoding& encoding : kEncodings)
    if (userPart.find(encoding.raw) != std::string_view::npos) found += encoding.raw;
  return found;
}

std::string UserPartEncodingAdvice(std::string_view rawCharacters) {
  std::array<std::string, kEncodings.size()> quoted;
  std::array<std::string, kEncodings.size()> encoded;
  size_t count = 0;
  for (const Encoding& encoding : kEncodings) {
    if (rawCharacters.find(encoding.raw) == std::string_view::npos) continue;
    quoted[count] = std::string("'") + encoding.raw + "'";
    encoded[count] = encoding.encoded;
    ++count;
  }
  if (count == 0) return {};
  const char* pronoun = count == 1 ? "it" : "them";
  return "its user part holds a raw " + Enumeration(quoted.data(), count) + ": write " + pronoun +
         " percent-encoded, as " + Enumeration(encoded.data(), count);
}

}  // namespace mivu::tools
