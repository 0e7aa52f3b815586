/*
 * Fills catch-up URL templates by editing a copy of the text in a fixed sequence of
 * search-and-replace steps. Both entry points first settle the times they work with, then pass the
 * text through the same helpers: plain placeholders become decimal numbers, unit forms become
 * quotients, and letter formats become local calendar text. Each step searches what the previous
 * steps left behind, so the order of calls matters where one placeholder's text is contained in
 * another's. Nothing is kept between calls, and a placeholder that no step recognises stays in the
 * result as it was written.
 */
#include "tunora/CatchupTemplate.h"

#include <ctime>
#include <limits>
#include <string_view>

namespace tunora::catchup_template {

namespace {

// The size includes the terminator, so the longest formatted text is 511 bytes.
constexpr size_t kMaxFormattedTime = 512;

std::string Decimal(int64_t value) { return std::to_string(static_cast<long long>(value)); }

// Changes a single occurrence: in "{utc}-{utc}" the second placeholder survives one call.
void ReplaceFirst(std::string& text, std::string_view placeholder, const std::string& value) {
  const size_t found = text.find(placeholder);
  if (found != std::string::npos) text.replace(found, placeholder.size(), value);
}

void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
  size_t position = 0;
  while ((position = text.find(placeholder, position)) != std::string::npos) {
    text.replace(position, placeholder.size(), value);
    // Continues behind the inserted value, so the value itself is never searched and the loop ends
    // even if it contained the placeholder.
    position += value.size();
  }
}

// Formats `when` in local time with strftime conversions; empty when the
// result is empty or does not fit.
std::string FormatLocalTime(int64_t when, const std::string& conversions) {
  const std::time_t time = static_cast<std::time_t>(when);
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return {};
  char buffer[kMaxFormattedTime];
  // strftime returns 0 when the text does not fit and leaves the buffer contents unspecified;
  // building the string from the length then gives an empty string without reading the buffer.
  const size_t length = std::strftime(buffer, sizeof(buffer), conversions.c_str(), &local);
  return std::string(buffer, length);
}

// "{Y}" ... "{S}": every occurrence, from `when` in local time.
void ReplaceCalendarFields(std::string& text, int64_t when) {
  // A letter inside a longer form is not touched: "{utc:Y}" does not contain "{Y}".
  for (const char letter : {'Y', 'm', 'd', 'H', 'M', 'S'}) {
    const std::string placeholder = std::string("{") + letter + "}";
    if (text.find(placeholder) != std::string::npos)
      ReplaceAll(text, placeholder, FormatLocalTime(when, std::string("%") + letter));
  }
}

// The last "{name:N}" of a template without line breaks is replaced (at its
// first occurrence) by value / N, or 0 when negative; N = 0 changes nothing.
// N saturates, so huge divisors give 0.
void ApplyUnits(std::string& text, std::string_view name, int64_t value) {
  if (text.find_first_of("\r\n") != std::string::npos) return;
  const std::string opening = "{" + std::string(name) + ":";
  // Candidates are tried from the end of the text towards its start. In
  // "{duration:60}/{duration:x}" the last one has no digits and is passed over, then the first one
  // is used; a value of 5400 puts 90 in its place.
  size_t searchEnd = text.size();
  while (searchEnd > 0) {
    const size_t start = text.rfind(opening, searchEnd - 1);
    if (start == std::string::npos) return;
    size_t digitsEnd = start + opening.size();
    int64_t divisor = 0;
    while (digitsEnd < text.size() && text[digitsEnd] >= '0' && text[digitsEnd] <= '9') {
      const int digit = text[digitsEnd] - '0';
      // The limit is tested before multiplying because signed overflow would be undefined
      // behaviour.
      divisor = divisor > (std::numeric_limits<int64_t>::max() - digit) / 10 ? std::numeric_limits<int64_t>::max()
                                                                             : divisor * 10 + digit;
      ++digitsEnd;
    }
    // A candidate counts when it has at least one digit and the closing brace follows the digits
    // directly.
    if (digitsEnd > start + opening.size() && digitsEnd < text.size() && text[digitsEnd] == '}') {
      if (divisor == 0) return;
      const int64_t quotient = value / divisor;
      // The placeholder is cut out of the text as written, so the search matches the same digits.
      // A value of -90 with N = 60 gives -1, which is written as 0.
      ReplaceFirst(text, text.substr(start, digitsEnd + 1 - start), Decimal(quotient < 0 ? 0 : quotient));
      return;
    }
    // The next rfind starts one character before the rejected candidate, so the same one cannot be
    // found again; a candidate at position 0 ends the loop.
    searchEnd = start;
  }
}

// "{name:F}" (or "${name:F}"): F's letters Y, m, d, H, M, S become time
// conversions and any other character stays literal ('%' included).
void ApplyFormat(std::string& text, std::string_view name, int64_t when, bool dollarForm) {
  const std::string opening = std::string(dollarForm ? "$" : "") + "{" + std::string(name) + ":";
  const size_t start = text.find(opening);
  if (start == std::string::npos) return;
  const size_t close = text.find('}', start + opening.size());
  if (close == std::string::npos) return;
  std::string conversions;
  for (size_t i = start + opening.size(); i < close; ++i) {
    const char c = text[i];
    if (c == '%') {
      // Doubling makes strftime print a plain percent sign, so template text cannot introduce a
      // conversion of its own.
      conversions += "%%";
    } else {
      // With the format "Y-m-d" this builds "%Y-%m-%d", which prints a date such as 2024-01-15.
      if (std::string_view("YmdHMS").find(c) != std::string_view::npos) conversions += '%';
      conversions += c;
    }
  }
  const std::string formatted = FormatLocalTime(when, conversions);
  // An empty result leaves the whole placeholder in the text, unlike the single-letter fields,
  // which are then removed.
  if (!formatted.empty()) text.replace(start, close + 1 - start, formatted);
}

}  // namespace

std::string FormatFull(const std::string& format, int64_t start, int64_t end, int64_t now, int64_t duration) {
  std::string text = format;
  ReplaceCalendarFields(text, start);
  ReplaceFirst(text, "{utc}", Decimal(start));
  ReplaceFirst(text, "${start}", Decimal(start));
  ReplaceFirst(text, "{utcend}", Decimal(end));
  ReplaceFirst(text, "${end}", Decimal(end));
  ReplaceFirst(text, "{lutc}", Decimal(now));
  ReplaceFirst(text, "${now}", Decimal(now));
  ReplaceFirst(text, "${timestamp}", Decimal(now));
  // Must run before the form without the dollar sign: "{duration}" is also part of "${duration}",
  // and replacing it first would leave a stray "$" in the URL.
  ReplaceFirst(text, "${duration}", Decimal(duration));
  ReplaceFirst(text, "{duration}", Decimal(duration));
  ApplyUnits(text, "duration", duration);
  // With start 1000 and now 4600 this writes 3600, and "{offset:60}" below becomes 60. A start in
  // the future gives a negative number here, while the unit form gives 0.
  ReplaceFirst(text, "${offset}", Decimal(now - start));
  ApplyUnits(text, "offset", now - start);
  ApplyFormat(text, "utc", start, false);
  ApplyFormat(text, "start", start, true);
  ApplyFormat(text, "utcend", end, false);
  ApplyFormat(text, "end", end, true);
  ApplyFormat(text, "lutc", now, false);
  ApplyFormat(text, "now", now, true);
  ApplyFormat(text, "timestamp", now, true);
  return text;
}

std::string FormatNowOnly(const std::string& format, int64_t timezoneShiftSecs, int64_t programmeStart,
                          int64_t programmeDuration, int64_t currentTime) {
  std::string text = format;
  // The shift is subtracted from the current time: 10000 with a shift of 3600 is written as 6400.
  const int64_t now = currentTime - timezoneShiftSecs;
  ReplaceFirst(text, "{lutc}", Decimal(now));
  ReplaceFirst(text, "${now}", Decimal(now));
  ReplaceFirst(text, "${timestamp}", Decimal(now));
  ApplyFormat(text, "lutc", now, false);
  ApplyFormat(text, "now", now, true);
  ApplyFormat(text, "timestamp", now, true);

  const int64_t start = programmeStart - timezoneShiftSecs;
  // With a programme start of 0 and no shift this block is skipped, and placeholders such as
  // "{utc}" remain in the text.
  if (start > 0) {
    // The end is derived from the shifted start, so the shift is applied once and the programme
    // length stays the same.
    const int64_t end = start + programmeDuration;
    ReplaceCalendarFields(text, start);
    ReplaceFirst(text, "{utc}", Decimal(start));
    ReplaceFirst(text, "${start}", Decimal(start));
    ReplaceFirst(text, "{utcend}", Decimal(end));
    ReplaceFirst(text, "${end}", Decimal(end));
    ReplaceFirst(text, "${duration}", Decimal(programmeDuration));
    ReplaceFirst(text, "{duration}", Decimal(programmeDuration));
    ApplyUnits(text, "duration", programmeDuration);
    // Both times carry the same shift, so it cancels out and the offset equals the unshifted
    // difference.
    ReplaceFirst(text, "${offset}", Decimal(now - start));
    ApplyUnits(text, "offset", now - start);
    ApplyFormat(text, "utc", start, false);
    ApplyFormat(text, "start", start, true);
    ApplyFormat(text, "utcend", end, false);
    ApplyFormat(text, "end", end, true);
  }
  return text;
}

}  // namespace tunora::catchup_template
