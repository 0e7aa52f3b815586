/*
 * Runs the core in the retro-run program through the shell and returns its exit status and both
 * output streams. Each run sends the streams to files in a temporary directory, which are read
 * after the command has ended.
 */
#include "retro_run_process.h"

#include <sys/wait.h>

#include <cstdlib>

#include "temp_directory.h"

namespace tilefuse_test {
namespace {

std::string BuildDirectory() {
  const char* directory = std::getenv("MIVU_BUILD_DIR");
  return directory != nullptr ? directory : ".";
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  // A quote closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

RunResult RunCore(const std::vector<std::string>& arguments) {
  const std::string directory = MakeTempDirectory("run-output");
  std::string command =
      ShellQuote(BuildDirectory() + "/bin/retro-run") + " " + ShellQuote(BuildDirectory() + "/lib/tilefuse-core.so");
  for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
  command += " >" + ShellQuote(directory + "/out") + " 2>" + ShellQuote(directory + "/err");
  RunResult result;
  const int status = std::system(command.c_str());
  // -1 stands for a shell that did not exit normally.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadWholeFile(directory + "/out");
  result.err = ReadWholeFile(directory + "/err");
  return result;
}

}  // namespace tilefuse_test
