#include "mivu/tools/LocationReading.h"

#include <arpa/inet.h>

#include <algorithm>
#include <string>

#include "AsciiCase.h"
#include "PortNumber.h"
#include "SchemeByte.h"
#include "mivu/tools/AddressForm.h"
#include "mivu/tools/PercentDecoding.h"

namespace mivu::tools {

namespace {

using Form = LocationReading::Form;

// libcurl reads no longer scheme.
constexpr size_t kLongestScheme = 40;
// Nor a longer IPv6 zone id.
constexpr size_t kLongestZone = 15;

// The length of the scheme in front of ":/", or 0: without a slash, the
// word in front of ':' is read as a host or a user name.
size_t SchemeLength(std::string_view text) {
  size_t length = 0;
  while (length < kLongestScheme && length < text.size() && IsSchemeByte(text[length])) ++length;
  const bool colonAndSlash = length + 1 < text.size() && text[length] == ':' && text[length + 1] == '/';
  return length > 0 && colonAndSlash ? length : 0;
}

// "//host": a URL whose scheme is left out.
bool StartsWithTwoSlashes(std::string_view text) { return text.starts_with("//") && !text.starts_with("///"); }

// The inside of "[...]": hex digits, ':' and '.', then perhaps '%' and a
// zone id of 1 to 15 bytes (behind "25", the '%' written encoded), and an
// address the system reads as IPv6. libcurl takes an '@' in the zone id
// too, but without the user part in front it would read as one's end.
bool IsIpv6Literal(std::string_view inside) {
  const size_t addressEnd = std::min(inside.find_first_not_of("0123456789abcdefABCDEF:."), inside.size());
  if (addressEnd < inside.size()) {
    if (inside[addressEnd] != '%') return false;
    std::string_view zone = inside.substr(addressEnd + 1);
    if (zone.size() > 2 && zone.starts_with("25")) zone.remove_prefix(2);
    if (zone.empty() || zone.size() > kLongestZone || zone.find('@') != std::string_view::npos) return false;
  }
  unsigned char address[16];
  return inside.size() >= 2 && inet_pton(AF_INET6, std::string(inside.substr(0, addressEnd)).c_str(), address) == 1;
}

bool IsHostName(std::string_view host) {
  if (host.empty()) return false;
  for (const char c : host) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  for (const char c : PercentDecoded(host)) {
    if (static_cast<unsigned char>(c) <= 0x20 || std::string_view("!\"#$&'()*+,/:;<=>?@[\\]^`{}").find(c) != std::string_view::npos)
      return false;
  }
  return true;
}

enum class HostAndPort { kTaken, kNoPort, kNoHost };

// How libcurl takes "host[:port]": the port (behind `colon`, an offset into
// the text, npos when there is none) is read first.
HostAndPort ReadHostAndPort(std::string_view text, bool portMayBeEmpty, size_t& colon) {
  colon = std::string_view::npos;
  const size_t hostEnd = HostEnd(text);
  if (hostEnd == std::string_view::npos) return HostAndPort::kNoHost;
  if (hostEnd < text.size()) {
    if (text[hostEnd] != ':') return HostAndPort::kNoPort;
    colon = hostEnd;
    const std::string_view port = text.substr(colon + 1);
    if (port.empty() ? !portMayBeEmpty : !IsPort(port)) return HostAndPort::kNoPort;
  }
  const std::string_view host = text.substr(0, hostEnd);
  const bool taken = host.starts_with('[') ? IsIpv6Literal(host.substr(1, host.size() - 2)) : IsHostName(host);
  return taken ? HostAndPort::kTaken : HostAndPort::kNoHost;
}

LocationReading Unreadable(size_t shownLength) {
  LocationReading reading;
  reading.form = Form::kUnreadable;
  reading.shownLength = shownLength;
  return reading;
}

// The authority from `begin` on: of a URL (`schemeEnd`, the ':' or the
// start of "//", is what shows of one that cannot be read), or of text
// read as if "http://" stood in front of it.
LocationReading ReadAuthority(std::string_view text, size_t begin, bool isUrl, size_t schemeEnd) {
  size_t end = std::min(text.find_first_of("/?#", begin), text.size());
  const std::string_view authority = text.substr(begin, end - begin);
  const size_t at = authority.find('@');
  const size_t bar = authority.find('|');
  if (bar != std::string_view::npos) {
    if (bar < at && at != std::string_view::npos) return Unreadable(schemeEnd);
    end = begin + bar;
  }
  if (!isUrl && at != std::string_view::npos) return Unreadable(0);
  const size_t hostBegin = at == std::string_view::npos ? begin : begin + at + 1;
  size_t colon = 0;
  const HostAndPort hostAndPort = ReadHostAndPort(text.substr(hostBegin, end - hostBegin), isUrl, colon);
  if (hostAndPort == HostAndPort::kTaken) {
    LocationReading reading;
    reading.form = Form::kHost;
    reading.userPartBegin = begin;
    reading.hostBegin = hostBegin;
    reading.authorityEnd = end;
    return reading;
  }
  if (isUrl) return Unreadable(schemeEnd);
  // Text read as a host: the one that libcurl does not take is a path, but
  // what stands where the port should may be a password.
  if (hostAndPort == HostAndPort::kNoHost) return text.starts_with('[') ? Unreadable(0) : LocationReading{};
  return Unreadable(colon == std::string_view::npos ? 0 : begin + colon + 1);
}

// A file: URL, from its "file:" on: a local path, or unreadable when it
// names a host other than this one.
LocationReading ReadFileUrl(std::string_view text) {
  constexpr size_t kSchemeEnd = 5;
  const std::string_view rest = text.substr(kSchemeEnd);
  const bool namesHost = rest.starts_with("//") && !rest.substr(2).starts_with('/') &&
                         !StartsWithIgnoringCase(rest.substr(2), "localhost/") && !rest.substr(2).starts_with("127.0.0.1/");
  return rest.size() < 2 || namesHost ? Unreadable(kSchemeEnd) : LocationReading{};
}

}  // namespace

LocationReading ReadLocation(std::string_view location) {
  const size_t schemeLength = SchemeLength(location);
  if (schemeLength > 0) {
    if (StartsWithIgnoringCase(location, "file:")) return ReadFileUrl(location);
    const size_t slashes = std::min(location.find_first_not_of('/', schemeLength + 1), location.size()) -
                           (schemeLength + 1);
    if (slashes > 3) return Unreadable(schemeLength + 1);
    return ReadAuthority(location, schemeLength + 1 + slashes, true, schemeLength + 1);
  }
  if (StartsWithTwoSlashes(location)) return ReadAuthority(location, 2, true, 0);
  return ReadAuthority(location, 0, false, 0);
}

bool StartsAsUrl(std::string_view text) { return SchemeLength(text) > 0 || StartsWithTwoSlashes(text); }

bool SchemeStartsAt(std::string_view text, size_t at) {
  return (at == 0 || !IsSchemeByte(text[at - 1])) && SchemeLength(text.substr(at)) > 0;
}

}  // namespace mivu::tools
