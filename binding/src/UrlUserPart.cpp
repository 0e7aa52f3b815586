#include "mivu/tools/UrlUserPart.h"

#include <algorithm>
#include <array>

#include "mivu/tools/AddressForm.h"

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

// Raw characters of a user part, named for advice: "'@' and '/'", their
// encodings "%40 and %2F", and how many there are.
struct RawCharacterNames {
  std::string quoted;
  std::string encoded;
  size_t count = 0;
};

RawCharacterNames NameRawCharacters(std::string_view rawCharacters) {
  std::array<std::string, kEncodings.size()> quoted;
  std::array<std::string, kEncodings.size()> encoded;
  size_t count = 0;
  for (const Encoding& encoding : kEncodings) {
    if (rawCharacters.find(encoding.raw) == std::string_view::npos) continue;
    quoted[count] = std::string("'") + encoding.raw + "'";
    encoded[count] = encoding.encoded;
    ++count;
  }
  return {Enumeration(quoted.data(), count), Enumeration(encoded.data(), count), count};
}

// Which part of `url` holds the byte at `at`, behind its authority: its
// path, query or fragment.
const char* PartBehindTheAuthority(std::string_view url, size_t authorityEnd, size_t at) {
  if (url.find('#', authorityEnd) < at) return "fragment";
  return url.find('?', authorityEnd) < at ? "query" : "path";
}

// The first byte behind "://" and the end of the authority behind it.
bool FindAuthority(std::string_view url, size_t& begin, size_t& end) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return false;
  begin = schemeEnd + 3;
  end = std::min(url.find_first_of("/?#", begin), url.size());
  return true;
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

bool FindAuthorityUserPart(std::string_view url, UrlUserPart& part) {
  size_t begin = 0;
  size_t end = 0;
  if (!FindAuthority(url, begin, end)) return false;
  const size_t at = url.substr(begin, end - begin).rfind('@');
  if (at == std::string_view::npos) return false;
  part.begin = begin;
  part.end = begin + at;
  return true;
}

std::string UnusableServerAddressCharacters(std::string_view url) {
  UrlUserPart part;
  if (!FindUrlUserPart(url, part)) return {};
  return RawUserPartCharacters(url.substr(part.begin, part.end - part.begin));
}

std::string UnusableUrlCharacters(std::string_view url) {
  UrlUserPart part;
  if (FindAuthorityUserPart(url, part)) return RawUserPartCharacters(url.substr(part.begin, part.end - part.begin));
  // No '@' in the authority: one behind it is the path's or the query's
  // unless the authority cannot be a host.
  size_t begin = 0;
  size_t end = 0;
  if (!FindAuthority(url, begin, end) || IsHostAndPort(url.substr(begin, end - begin))) return {};
  return UnusableServerAddressCharacters(url);
}

std::string RawUserPartCharacters(std::string_view userPart) {
  std::string found;
  for (const Encoding& encoding : kEncodings)
    if (userPart.find(encoding.raw) != std::string_view::npos) found += encoding.raw;
  return found;
}

std::string UserPartEncodingAdvice(std::string_view rawCharacters) {
  const RawCharacterNames names = NameRawCharacters(rawCharacters);
  if (names.count == 0) return {};
  const char* pronoun = names.count == 1 ? "it" : "them";
  return "its user part holds a raw " + names.quoted + ": write " + pronoun + " percent-encoded, as " + names.encoded;
}

std::string ServerAddressUserPartProblem(std::string_view url) {
  const std::string raw = UnusableServerAddressCharacters(url);
  if (raw.empty() || !UnusableUrlCharacters(url).empty()) return UserPartEncodingAdvice(raw);
  // Read as any URL, the last '@' stands behind a host: in a server
  // address, whose path is not used, it may as well end a password.
  size_t begin = 0;
  size_t end = 0;
  FindAuthority(url, begin, end);
  const RawCharacterNames names = NameRawCharacters(raw);
  const std::string part = PartBehindTheAuthority(url, end, url.rfind('@'));
  return "its " + part + " holds an '@', which cannot be told from one that ends a user part: leave out the " + part +
         ", which a server address does not use, or, if the text up to that '@' is a user part, write its raw " +
         names.quoted + " percent-encoded, as " + names.encoded;
}

}  // namespace mivu::tools
