#pragma once

#include <string>

namespace mivu::host {

// The URL as the host prints it for the user: the user part, up to the
// last '@' whatever it holds (mivu/tools/UrlUserPart.h), becomes
// "USERNAME:PASSWORD"; the values of secret-bearing query parameters
// (api_key, apikey, token, secret, x-emby-token, accesstoken, in any letter
// case) become "REDACTED"; the rest, a header suffix after '|' included,
// stays.
std::string RedactSecrets(const std::string& url);

}  // namespace mivu::host
