/*
 * Converts between time_t and the server's UTC date text. Both ways use the UTC calls gmtime_r and
 * timegm, so the machine's time zone plays no part.
 */
#include "ServerDates.h"

#include <cctype>
#include <cstdio>

namespace fakejellyfin {

std::string FormatServerDate(std::time_t time) {
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[48];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.0000000Z", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::optional<std::time_t> ParseServerDate(const std::string& text) {
  std::tm utc{};
  int consumed = 0;
  // %n stores how many characters were read and is not counted in the result of 6. The 19 is the
  // length of "2024-01-02T03:04:05", so "2024-1-2T03:04:05" (17) is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                  &utc.tm_min, &utc.tm_sec, &consumed) != 6 ||
      consumed != 19)
    return std::nullopt;
  size_t rest = static_cast<size_t>(consumed);
  if (rest < text.size() && text[rest] == '.') {
    ++rest;
    while (rest < text.size() && std::isdigit(static_cast<unsigned char>(text[rest]))) ++rest;
  }
  if (rest < text.size() && text[rest] == 'Z') ++rest;
  if (rest != text.size() || utc.tm_mon < 1 || utc.tm_mon > 12 || utc.tm_mday < 1 || utc.tm_mday > 31) return std::nullopt;
  // std::tm counts years from 1900 and months from 0: 2024-01 becomes 124 and 0.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  return timegm(&utc);
}

}  // namespace fakejellyfin
