#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace fakejellyfin {

// Dates as the server writes them: UTC with seven fractional digits,
// "2024-01-02T03:04:05.0000000Z".
std::string FormatServerDate(std::time_t time);
// Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction and an optional
// "Z"; empty for anything else.
std::optional<std::time_t> ParseServerDate(const std::string& text);

}  // namespace fakejellyfin
