#pragma once

#include <string_view>

namespace mivu::tools {

constexpr long kHighestPort = 65535;

// False for a port that is empty or holds anything but digits; else true,
// with `number` its value, or kHighestPort + 1 for any above, as leading
// zeros do not count.
bool ReadPort(std::string_view port, long& number);

// Digits up to 65535, leading zeros allowed, as libcurl reads a port.
bool IsPort(std::string_view port);

}  // namespace mivu::tools
