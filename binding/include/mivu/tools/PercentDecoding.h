#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mivu::tools {

// `text` with every "%XX" (two hex digits) turned into its byte, as a server
// or libcurl decodes it once; a '%' without two hex digits behind it stays.
std::string PercentDecoded(std::string_view text);

// Whether a "%XX" escape (a '%' and two hex digits) starts at `at`.
bool IsPercentEscapeAt(std::string_view text, size_t at);

}  // namespace mivu::tools
