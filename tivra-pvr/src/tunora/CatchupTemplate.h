#pragma once

#include <cstdint>
#include <string>

// Filling the placeholders of catch-up URL templates. Times are seconds
// since the epoch; calendar fields use the device's local time zone. The
// format text inside a placeholder comes from the playlist: it is used only
// as letters Y, m, d, H, M, S and literal text, formatted into a bounded
// buffer.
namespace tunora::catchup_template {

// Every placeholder of a catch-up template for a programme window.
std::string FormatFull(const std::string& format, int64_t start, int64_t end, int64_t now, int64_t duration);

// Only the "now" placeholders, plus the programme placeholders when the
// shifted programme start is positive.
std::string FormatNowOnly(const std::string& format, int64_t timezoneShiftSecs, int64_t programmeStart,
                          int64_t programmeDuration, int64_t currentTime);

}  // namespace tunora::catchup_template
