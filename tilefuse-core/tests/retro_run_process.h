// Runs the puzzle core in the retro-run program, as a front end would.
#pragma once

#include <string>
#include <vector>

namespace tilefuse_test {

struct RunResult {
  int exit_status = -1;
  std::string out;
  std::string err;
};

// build/bin/retro-run build/lib/tilefuse-core.so arguments...
RunResult RunCore(const std::vector<std::string>& arguments);

}  // namespace tilefuse_test
