#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fakejellyfin {

// The fields of a "MediaBrowser" (or "Emby") authorization header, read the
// way the real server reads them: the scheme up to the first blank, then
// name=value pairs split at commas outside double quotes, names trimmed,
// values stripped of their quotes and form-decoded ('+' and %XX). A later
// field of the same name wins. Empty for another scheme or no blank.
std::optional<std::map<std::string, std::string>> ParseAuthorizationHeader(std::string_view header);

}  // namespace fakejellyfin
