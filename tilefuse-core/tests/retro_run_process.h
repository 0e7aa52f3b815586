// Runs the puzzle core in the retro-run program, as a front end would.
#pragma once

#include <string>
#include <vector>

#include "run_helpers.h"

namespace tilefuse_test {

using retrorun::RunResult;

// build/bin/retro-run build/lib/tilefuse-core.so arguments...
inline RunResult RunCore(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), retrorun::LibraryPath("tilefuse-core.so"));
  return retrorun::RunRetroRun(arguments);
}

}  // namespace tilefuse_test
