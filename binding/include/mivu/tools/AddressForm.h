#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mivu::tools {

// How the host and port of a URL are written, for the rules that read a
// URL to connect to it (mivu/tools/UrlUserPart.h) and to show it
// (mivu/tools/LocationReading.h) and for saying why an address cannot be
// used at all.

// Where the host of "host[:port]" ends: behind the ']' of an IPv6 literal
// (npos when there is none), else at the first ':' (the text's size when
// there is none).
size_t HostEnd(std::string_view hostAndPort);

// True when `authority`, without its user part, is a host (a name of
// RFC 3986's unreserved and sub-delims bytes, UTF-8 bytes and "%XX"
// escapes, or a bracketed IPv6 literal) with no port or a port of digits
// up to 65535.
bool IsHostAndPort(std::string_view authority);

// Why `text` holds what no address may: "it starts with a space", "it ends
// with a space", "it holds a space" or "it holds the control character
// \x1b" (the character escaped). Empty when it holds none of them.
std::string SpaceOrControlProblem(std::string_view text);

// Why libcurl refuses `url` before it sends anything, said without any of
// the URL's text; empty when it takes the URL. Beside SpaceOrControlProblem,
// what its authority holds, read as the rule for connecting to any URL
// reads it: "%00" in the user part or the host, no host, an unclosed '[' or
// text behind the ']', or a port that is not a number or is above 65535.
// A URL whose user part cannot be told from its path (UnusableUrlCharacters)
// is judged by that first.
std::string AddressFormProblem(std::string_view url);

}  // namespace mivu::tools
