#pragma once

#include <string>
#include <string_view>

namespace mivu::tools {

// Letter case as URLs and HTTP compare it: ASCII letters only.
std::string AsciiLowerCase(std::string_view text);
bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix);

}  // namespace mivu::tools
