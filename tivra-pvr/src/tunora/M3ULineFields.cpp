/*
 * Turns the raw text of a playlist line into values: strings cut out behind a marker, whole
 * numbers, hour offsets and catch-up modes. The functions keep no state between calls. A line
 * parser first cuts an attribute out with ReadMarkerValue and then passes the string to the
 * converter it needs. The converters accept an empty string too and turn it into 0 or DISABLED.
 */
#include "tunora/M3ULineFields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tunora::m3u {

void TrimInPlace(std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  // Text of only CR and LF passes the first search, which skips just blanks and tabs, and is
  // caught here.
  const size_t last = text.find_last_not_of(" \t\r\n");
  if (last == std::string::npos || last < first) {
    text.clear();
    return;
  }
  text = text.substr(first, last - first + 1);
}

std::string ReadMarkerValue(std::string_view line, std::string_view marker) {
  const size_t found = line.find(marker);
  if (found == std::string_view::npos) return {};
  const size_t start = found + marker.size();
  if (start >= line.size()) return {};
  if (line[start] == '"') {
    const size_t close = line.find('"', start + 1);
    return std::string(
        line.substr(start + 1, close == std::string_view::npos ? std::string_view::npos : close - start - 1));
  }
  // Group names may hold blanks, so an unquoted one must not end at the first blank.
  if (marker == GROUP_NAME) return std::string(line.substr(start));
  // With no blank left, npos minus start still exceeds the rest of the line, and substr cuts the
  // length down to it.
  return std::string(line.substr(start, line.find(' ', start) - start));
}

int ParseInteger(std::string_view text) {
  size_t i = text.find_first_not_of(" \t\n\v\f\r");
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  // One above the int maximum, which is also the magnitude of the int minimum. Clamping after each
  // digit keeps a long run of digits from overflowing value: "-9999999999" gives -2147483648 and
  // "9999999999" gives 2147483647.
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(value >= kLimit ? kLimit - 1 : value);
}

float ParseCatchupCorrection(std::string_view text) {
  size_t i = text.find_first_not_of(" \t\n\v\f\r");
  if (i == std::string_view::npos) return 0;
  // std::from_chars accepts a minus sign but no plus sign.
  if (text[i] == '+') ++i;
  double value = 0;
  const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
  // from_chars leaves value unset in this case, so the result is chosen from the text: "1e999"
  // gives 24, "-1e999" gives -24 and "1e-999" gives 0.
  if (result.ec == std::errc::result_out_of_range) {
    // Too large in magnitude, or a denormal that rounds to zero.
    const bool negative = i < text.size() && text[i] == '-';
    const size_t exponent = text.find_first_of("eE", i);
    const bool tiny = exponent != std::string_view::npos && text.find('-', exponent) == exponent + 1;
    if (tiny) return 0;
    return negative ? -kMaxCatchupCorrectionHours : kMaxCatchupCorrectionHours;
  }
  if (result.ec != std::errc() || std::isnan(value)) return 0;
  if (value > kMaxCatchupCorrectionHours) return kMaxCatchupCorrectionHours;
  if (value < -kMaxCatchupCorrectionHours) return -kMaxCatchupCorrectionHours;
  return static_cast<float>(value);
}

CatchupMode CatchupModeFromText(std::string_view text) {
  const std::string word = AsciiLower(text);
  if (word == "default") return CatchupMode::DEFAULT;
  if (word == "append") return CatchupMode::APPEND;
  if (word == "shift") return CatchupMode::SHIFT;
  if (word == "flussonic" || word == "flussonic-hls" || word == "flussonic-ts" || word == "fs")
    return CatchupMode::FLUSSONIC;
  if (word == "xc") return CatchupMode::XTREAM_CODES;
  if (word == "timeshift") return CatchupMode::TIMESHIFT;
  if (word == "vod") return CatchupMode::VOD;
  return CatchupMode::DISABLED;
}

// Bytes outside A to Z stay as they are, so UTF-8 sequences survive and the locale has no effect.
std::string AsciiLower(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

}  // namespace tunora::m3u
