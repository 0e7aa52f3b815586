/*
 * Reads a port digit by digit and checks its range.
 */
#include "PortNumber.h"

#include <algorithm>

namespace mivu::tools {

bool ReadPort(std::string_view port, long& number) {
  if (port.empty()) return false;
  number = 0;
  for (const char c : port) {
    if (c < '0' || c > '9') return false;
    // The cap prevents overflow on long input: "70000" becomes 65536, and further digits leave it
    // there.
    number = std::min(number * 10 + (c - '0'), kHighestPort + 1);
  }
  return true;
}

bool IsPort(std::string_view port) {
  long number = 0;
  return ReadPort(port, number) && number <= kHighestPort;
}

}  // namespace mivu::tools
