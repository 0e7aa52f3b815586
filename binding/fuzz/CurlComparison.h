#pragma once

#include <string>
#include <string_view>

namespace mivu::test_locations {

// Why ShownLocation(location) disagrees with libcurl's own URL parser
// (curl_url_set with CURLU_GUESS_SCHEME and CURLU_NON_SUPPORT_SCHEME, as
// the connection reads a URL), in front of the header suffix's '|' that
// the media center takes off; empty when it agrees. Where libcurl reads
// `location` at all, the text shown, unless it is REDACTED from some point
// on, is read by libcurl too, with the same host and port and with no user
// part or password. Text with a zero byte (libcurl reads a C string) or
// with characters that are shown escaped is not compared.
std::string CurlDisagreement(std::string_view location);

}  // namespace mivu::test_locations
