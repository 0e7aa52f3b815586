#pragma once

#include <string_view>

namespace mivu::tools {

constexpr long kHighestPort = 65535;

// False for a port that is empty or holds anything but digits; else true,
// with `number` its value, or kHighestPort + 1 for any above, as leading
// zeros do not count.
bool ReadPort(std::string_view port, long& number);

}  // namespace mivu::tools
