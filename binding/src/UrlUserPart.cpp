#include "mivu/tools/UrlUserPart.h"

#include <algorithm>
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

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A host name's byte (RFC 3986's unreserved and sub-delims), or a byte of
// a name written in UTF-8, which libcurl takes too.
bool IsHostNameByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || byte >= 0x80 ||
         std::string_view("-._~!$&'()*+,;=").find(c) != std::string_view::npos;
}

// A name of such bytes and "%XX" escapes, of at least one byte; an IPv6
// literal's brackets also hold ':' and a zone's '%'.
bool IsHost(std::string_view host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    const std::string_view inside = host.substr(1, host.size() - 2);
    return !inside.empty() && std::all_of(inside.begin(), inside.end(),
                                          [](char c) { return IsHostNameByte(c) || c == ':' || c == '%'; });
  }
  if (host.empty()) return false;
  for (size_t i = 0; i < host.size(); ++i) {
    if (host[i] == '%') {
      if (i + 2 >= host.size() || !IsHexDigit(host[i + 1]) || !IsHexDigit(host[i + 2])) return false;
      i += 2;
    } else if (!IsHostNameByte(host[i])) {
      return false;
    }
  }
  return true;
}

// "host" or "host:port", the port a number a TCP port can have.
bool IsHostAndPort(std::string_view authority) {
  const size_t bracket = authority.rfind(']');
  const size_t colon = authority.find(':', bracket == std::string_view::npos ? 0 : bracket);
  if (colon == std::string_view::npos) return IsHost(authority);
  const std::string_view port = authority.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  long number = 0;
  for (const char c : port) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number <= 65535 && IsHost(authority.substr(0, colon));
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
