/*
 * Runs the retro-run program through the shell and hands back its exit status and captured output,
 * and gives tests scratch folders and whole-file reads and writes. RunCore makes a folder for the
 * run, sends both output streams to files in it and reads them back once the command has ended.
 * Folder names end in the process id, which the cleanup after the last test uses to find this
 * process's own folders.
 */
#include "retro_run_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace blastra::testing {
namespace {

std::string BuildDirectory() {
  const char* directory = std::getenv("MIVU_BUILD_DIR");
  return directory != nullptr ? directory : ".";
}

// Inside single quotes the shell takes every character as it is except the quote itself. Each
// quote therefore closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::filesystem::path TestRoot() { return std::filesystem::temp_directory_path() / "blastra-frontend-tests"; }

std::string ProcessSuffix() { return "." + std::to_string(getpid()); }

// Removes the folders this process made once its tests are done.
class RemoveTempDirectories : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code error;
    // With the error code given, a missing root yields an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(TestRoot(), error)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(ProcessSuffix())) std::filesystem::remove_all(entry.path(), error);
    }
  }
};

// GoogleTest owns the environment from here on, so it must not be deleted.
[[maybe_unused]] ::testing::Environment* const remove_temp_directories =
    ::testing::AddGlobalTestEnvironment(new RemoveTempDirectories);

}  // namespace

std::string MakeTempDirectory(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps two builds' test runs at the same time apart.
  std::filesystem::path directory =
      TestRoot() / (std::string(test->test_suite_name()) + "." + test->name() + ProcessSuffix()) / name;
  // The same name within one test gives the same folder, emptied again.
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  return directory.string();
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

RunResult RunCore(const std::vector<std::string>& arguments) {
  const std::string directory = MakeTempDirectory("run-output");
  std::string command = ShellQuote(BuildDirectory() + "/bin/retro-run") + " " +
                        ShellQuote(BuildDirectory() + "/lib/blastra-core.so");
  for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
  command += " >" + ShellQuote(directory + "/out") + " 2>" + ShellQuote(directory + "/err");
  RunResult result;
  const int status = std::system(command.c_str());
  // A shell that did not exit normally is reported as -1.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadWholeFile(directory + "/out");
  result.err = ReadWholeFile(directory + "/err");
  return result;
}

}  // namespace blastra::testing
