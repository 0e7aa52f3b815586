// Runs the bomber core in the retro-run program, as a front end would.
#pragma once

#include <string>
#include <vector>

namespace blastra::testing {

struct RunResult {
  int exit_status = -1;
  std::string out;
  std::string err;
};

// build/bin/retro-run build/lib/blastra-core.so arguments...
RunResult RunCore(const std::vector<std::string>& arguments);

// A new empty folder for one test's files.
std::string MakeTempDirectory(const std::string& name);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace blastra::testing
