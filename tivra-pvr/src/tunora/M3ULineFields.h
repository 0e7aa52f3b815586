#pragma once

#include <string>
#include <string_view>

#include "tunora/CatchupMode.h"

// Reading the fields of one reference-playlist line. Malformed text never
// fails: a missing marker gives an empty value, a bad number 0.
namespace tunora::m3u {

// Markers, searched and compared byte for byte.
inline constexpr std::string_view TVG_NAME = "tvg-name=";
inline constexpr std::string_view TVG_LOGO = "tvg-logo=";
inline constexpr std::string_view GROUP_NAME = "group-title=";
inline constexpr std::string_view CATCHUP = "catchup=";
inline constexpr std::string_view CATCHUP_TYPE = "catchup-type=";
inline constexpr std::string_view CATCHUP_DAYS = "catchup-days=";
inline constexpr std::string_view CATCHUP_SOURCE = "catchup-source=";
inline constexpr std::string_view CATCHUP_SIPTV = "timeshift=";
inline constexpr std::string_view CATCHUP_CORRECTION = "catchup-correction=";
inline constexpr std::string_view EXTINF_MARKER = "#EXTINF";
inline constexpr std::string_view MIVUPROP_MARKER = "#MIVUPROP:";
inline constexpr std::string_view EXTVLCOPT_DASH_MARKER = "#EXTVLCOPT--";
inline constexpr std::string_view EXTVLCOPT_MARKER = "#EXTVLCOPT:";
inline constexpr std::string_view EXTGRP = "#EXTGRP:";

// Largest catch-up correction, in hours either way.
inline constexpr float kMaxCatchupCorrectionHours = 24;

// Removes leading blanks and tabs, trailing blanks, tabs, CR and LF.
void TrimInPlace(std::string& text);
// The value behind the first `marker` of the line: quoted up to the next
// double quote, else up to the next blank; an unquoted group-title runs to
// the end of the line.
std::string ReadMarkerValue(std::string_view line, std::string_view marker);
// Leading blanks, an optional sign and digits, saturating at the int range;
// 0 without digits.
int ParseInteger(std::string_view text);
// A decimal number of hours; 0 when unreadable or not a number, clamped to
// kMaxCatchupCorrectionHours.
float ParseCatchupCorrection(std::string_view text);
// The mode a catch-up word names in any ASCII case; DISABLED for others.
CatchupMode CatchupModeFromText(std::string_view text);
std::string AsciiLower(std::string_view text);

}  // namespace tunora::m3u
