// The bomber's build-time programs as a person runs them: --help shows the
// usage and an option they do not know is refused, neither writing a file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestFiles.h"
#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int exit_status;
  std::string out;
};

// Runs build/bin/<program> with `argument` inside the empty folder `folder`.
ProgramRun RunIn(const fs::path& folder, const std::string& program, const std::string& argument) {
  const std::string binary = ::mivu::test_paths::BuildDir() + "/bin/" + program;
  const std::string command = "cd '" + folder.string() + "' && '" + binary + "' " + argument + " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  std::ifstream out(folder / "out.txt");
  std::stringstream text;
  text << out.rdbuf();
  fs::remove(folder / "out.txt");
  fs::remove(folder / "err.txt");
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(BuildTools, HelpShowsTheUsageAndUnknownOptionsAreRefusedWithoutWritingAFile) {
  const fs::path folder = mivu::test_files::MakeTempFolder("blastra-build-tools");
  ASSERT_FALSE(folder.empty());
  for (const char* program : {"blastra-image-builder", "blastra-demo-planner", "blastra-contact-sheet", "blastra-sound-builder"}) {
    SCOPED_TRACE(program);
    const ProgramRun help = RunIn(folder, program, "--help");
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_EQ(help.out.rfind(std::string("Usage: ") + program, 0), 0u) << help.out;
    EXPECT_EQ(RunIn(folder, program, "--verbose").exit_status, 2);
    EXPECT_TRUE(fs::is_empty(folder)) << "nothing written";
  }
  fs::remove_all(folder);
}

}  // namespace
