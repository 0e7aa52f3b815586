// Runs the bomber core in the retro-run program, as a front end would.
#pragma once

#include <string>
#include <vector>

#include "run_helpers.h"

namespace blastra::testing {

using retrorun::MakeTempDirectory;
using retrorun::ReadWholeFile;
using retrorun::RunResult;
using retrorun::WriteWholeFile;

// build/bin/retro-run build/lib/blastra-core.so arguments...
inline RunResult RunCore(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), retrorun::LibraryPath("blastra-core.so"));
  return retrorun::RunRetroRun(arguments);
}

}  // namespace blastra::testing
