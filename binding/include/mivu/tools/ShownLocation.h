#pragma once

#include <string>
#include <string_view>

namespace mivu::tools {

// A location (a URL, or a path) as every log line, printed line, table and
// record read outside the add-ons shows it:
// - A URL (text with "://") is read as the rule for connecting to any URL
//   reads it (mivu/tools/UrlUserPart.h), so the host shown is the host
//   contacted, and its user part goes with its '@':
//   "http://demo:pw@tv:8096/x" shows as "http://tv:8096/x".
// - A URL that rule cannot read unambiguously (its user part holds a raw
//   '@', '/', '?', '#' or '|') shows as its text up to "://", then
//   "REDACTED": any of the rest may be a password.
// - The value of every parameter named api_key, apikey, access_token,
//   accesstoken, token, secret, password, pass or x-emby-token, in any
//   letter case, becomes "REDACTED": a parameter starts behind '?', '&',
//   '#' (a fragment may carry a token too) or '|' (the header suffix
//   "url|X-Emby-Token=..." of a stream); its value ends at the next '&',
//   '#' or '|', and at the next '&' alone in the header suffix behind the
//   first '|'. A path (text without "://") keeps everything else.
// - Control characters are escaped last (EscapeControlCharacters).
std::string ShownLocation(std::string_view location);

}  // namespace mivu::tools
