/*
 * Checks the form of a URL's text and says in words what is wrong with it; an empty string means
 * no problem was found. AddressFormProblem looks for spaces and control characters first, then
 * cuts out the authority, skips the user part and passes the rest to HostAndPortProblem.
 * IsHostAndPort answers yes or no and also checks the host's bytes. Both ways split host from port
 * with HostEnd.
 */
#include "mivu/tools/AddressForm.h"

#include <algorithm>

#include "PortNumber.h"
#include "mivu/tools/ControlEscapes.h"
#include "mivu/tools/PercentDecoding.h"
#include "mivu/tools/UrlUserPart.h"

namespace mivu::tools {

namespace {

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
    // Inside brackets a '%' need not begin an escape, so "[fe80::1%eth0]" passes.
    return !inside.empty() && std::all_of(inside.begin(), inside.end(),
                                          [](char c) { return IsHostNameByte(c) || c == ':' || c == '%'; });
  }
  if (host.empty()) return false;
  for (size_t i = 0; i < host.size(); ++i) {
    if (host[i] == '%') {
      if (!IsPercentEscapeAt(host, i)) return false;
      // Together with the loop's ++i this steps over all three characters of the escape.
      i += 2;
    } else if (!IsHostNameByte(host[i])) {
      return false;
    }
  }
  return true;
}

// The port's text is never repeated: an address that lacks "@host" has its
// password where the port belongs.
std::string HostAndPortProblem(std::string_view hostAndPort) {
  const size_t hostEnd = HostEnd(hostAndPort);
  if (hostEnd == std::string_view::npos) return "its host's '[' is not closed by a ']'";
  const std::string_view host = hostAndPort.substr(0, hostEnd);
  if (host.empty()) return "it names no host";
  if (host.find("%00") != std::string_view::npos) return "its host holds %00, a zero byte";
  if (hostEnd == hostAndPort.size()) return {};
  // Reached only behind a bracketed host, as in "[::1]x"; HostEnd stops other hosts at a ':' or
  // the end.
  if (hostAndPort[hostEnd] != ':') return "its host holds text behind its ']'";
  // "host:" is the scheme's own port.
  const std::string_view port = hostAndPort.substr(hostEnd + 1);
  long number = 0;
  if (port.empty()) return {};
  if (!ReadPort(port, number)) return "its port is not a number";
  return number > kHighestPort ? "its port is above 65535" : "";
}

}  // namespace

// Returns the index just past the host: 5 for "[::1]:80", 4 for "host:80" and for "host". npos
// means a '[' without its ']', so callers must test for it before cutting.
size_t HostEnd(std::string_view hostAndPort) {
  if (!hostAndPort.empty() && hostAndPort.front() == '[') {
    const size_t close = hostAndPort.find(']');
    return close == std::string_view::npos ? close : close + 1;
  }
  return std::min(hostAndPort.find(':'), hostAndPort.size());
}

bool IsHostAndPort(std::string_view authority) {
  const size_t hostEnd = HostEnd(authority);
  if (hostEnd == std::string_view::npos || !IsHost(authority.substr(0, hostEnd))) return false;
  if (hostEnd == authority.size()) return true;
  return authority[hostEnd] == ':' && IsPort(authority.substr(hostEnd + 1));
}

std::string SpaceOrControlProblem(std::string_view text) {
  // The ends are tested first so that the message tells where the space is; the loop would only
  // say there is one.
  if (text.starts_with(' ')) return "it starts with a space";
  if (text.ends_with(' ')) return "it ends with a space";
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == ' ') return "it holds a space";
    if (byte < 0x20 || byte == 0x7F)
      return "it holds the control character " + EscapeControlCharacters(text.substr(i, 1));
  }
  return {};
}

std::string AddressFormProblem(std::string_view url) {
  std::string problem = SpaceOrControlProblem(url);
  const size_t schemeEnd = url.find("://");
  if (!problem.empty() || schemeEnd == std::string_view::npos) return problem;
  size_t hostStart = schemeEnd + 3;
  const size_t authorityEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
  UrlUserPart userPart;
  if (FindAuthorityUserPart(url, userPart)) {
    if (url.substr(userPart.begin, userPart.end - userPart.begin).find("%00") != std::string_view::npos)
      return "its user part holds %00, a zero byte";
    hostStart = userPart.end + 1;
  }
  return HostAndPortProblem(url.substr(hostStart, authorityEnd - hostStart));
}

}  // namespace mivu::tools
