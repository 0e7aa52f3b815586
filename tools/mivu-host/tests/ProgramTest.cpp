// The mivu-host program: jobs, output and exit codes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "HostFixture.h"

namespace {

using mivu::host::testing::BuildDir;

struct HostRun {
  int exitCode;
  std::string output;
};

// Runs mivu-host in `folder` (the test's own when empty).
HostRun RunHost(const std::string& arguments, const std::string& folder = "") {
  const std::string command =
      (folder.empty() ? "" : "cd " + folder + " && ") + BuildDir() + "/bin/mivu-host " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  HostRun run{-1, ""};
  if (pipe == nullptr) {
    return run;
  }
  char buffer[4096];
  size_t count;
  while ((count = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
    run.output.append(buffer, count);
  }
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string TestAddon() { return BuildDir() + "/lib/mivu-test-addon.so"; }

TEST(Program, UsageErrorsSayWhatIsWrongAndExitTwo) {
  const struct {
    const char* arguments;
    const char* problem;
  } cases[] = {
      {"", "usage: mivu-host"},
      {"frobnicate", "unknown job 'frobnicate'"},
      {"versions", "versions takes one ADDON.so, got 0 words"},
      {"versions a.so b.so", "versions takes one ADDON.so, got 2 words"},
      {"instance ", "instance takes ADDON.so TYPE [ID], got 0 words"},
      {"instance x.so notanumber",
       "TYPE is a number or one of pvr (107), vfs (110), imagedecoder (111), not 'notanumber'"},
      {"svg in.svg", "svg takes pairs of FILE.svg OUT.png, got 1 word"},
      {"pdf --pages", "option --pages needs a value"},
  };
  for (const auto& c : cases) {
    const HostRun run = RunHost(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_NE(run.output.find(c.problem), std::string::npos) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("usage: mivu-host"), std::string::npos) << c.arguments;
  }
}

TEST(Program, HelpOfTheProgramAndOfEachJobGoesToStandardOutput) {
  const mivu::host::testing::TempFolder folder;
  for (const char* arguments : {"--help", "help", "pdf --help", "instance -h", "svg x.svg --help"}) {
    const std::string command = BuildDir() + "/bin/mivu-host " + arguments + " 2>" + folder.Path("errors.txt");
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t count; (count = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) {
      output.append(buffer, count);
    }
    EXPECT_EQ(pclose(pipe), 0) << arguments;
    EXPECT_NE(output.find("usage: mivu-host"), std::string::npos) << arguments << "\n" << output;
    EXPECT_NE(output.find("instance kinds: pvr (107), vfs (110), imagedecoder (111)"), std::string::npos)
        << arguments;
  }
}

TEST(Program, InstanceKindsByName) {
  const HostRun run = RunHost("instance " + TestAddon() + " vfs");
  EXPECT_NE(run.output.find("instance instance-1 of type 110:"), std::string::npos) << run.output;
}

// A bare file name is a file of the current folder, never a library found
// through the system's search path.
TEST(Program, ABareAddonNameIsAFileOfTheCurrentFolder) {
  const HostRun here = RunHost("versions mivu-test-addon.so", BuildDir() + "/lib");
  EXPECT_EQ(here.exitCode, 0) << here.output;
  const HostRun system = RunHost("versions libz.so.1", BuildDir() + "/lib");
  EXPECT_EQ(system.exitCode, 1) << system.output;
  EXPECT_NE(system.output.find("./libz.so.1"), std::string::npos) << system.output;
}

TEST(Program, VersionsListsTheUsedTypes) {
  const HostRun run = RunHost("versions " + TestAddon());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("102   4.0.0     4.0.0"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("versions accepted"), std::string::npos);
}

TEST(Program, InstanceJobShowsTheLifeOfAnInstance) {
  const HostRun run = RunHost("instance " + TestAddon() + " 102 demo");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* line : {"add-on created: success", "log [info] test-addon: instance demo created",
                           "instance demo of type 102: success", "log [info] test-addon: instance demo destroyed",
                           "add-on unloaded"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
}

// Nothing was loaded, so nothing is said to be unloaded either.
TEST(Program, MissingAddonFileFails) {
  for (const std::string job : {"versions ", "instance "}) {
    const std::string arguments = job + BuildDir() + "/lib/absent.so" + (job == "instance " ? " vfs" : "");
    const HostRun run = RunHost(arguments);
    EXPECT_EQ(run.exitCode, 1) << arguments;
    EXPECT_NE(run.output.find("cannot load add-on"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("unloaded"), std::string::npos) << run.output;
  }
}

// File names reach the terminal escaped, and a location as every location
// is shown: a name with ESC, BEL and a right-to-left override, a URL with a
// user part and a token.
bool HoldsControls(const std::string& text) {
  return text.find_first_of("\x1b\x07") != std::string::npos || text.find("\xE2\x80\xAE") != std::string::npos;
}

constexpr const char* kControlName = "a\x1b[2Jb\x07" "c\xE2\x80\xAE";
constexpr const char* kShownControlName = "a\\x1b[2Jb\\x07c\\u202e";
constexpr const char* kSecretUrl = "http://user:PW-SECRET@127.0.0.1:1/x?token=TOKEN-SECRET";
constexpr const char* kShownSecretUrl = "http://127.0.0.1:1/x?token=REDACTED";

TEST(Program, TheSvgJobShowsItsFilesAsLocationsAreShown) {
  const std::string addon = BuildDir() + "/lib/svgimage.so";
  if (!std::filesystem::exists(addon)) GTEST_SKIP() << "svgimage is not built";
  const mivu::host::testing::TempFolder folder;
  const std::string svg = folder.Path(std::string(kControlName) + ".svg");
  const std::string png = folder.Path(std::string(kControlName) + ".png");
  std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
  HostRun run = RunHost("svg '" + svg + "' '" + png + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(folder.Path(kShownControlName) + ".svg: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("written " + folder.Path(kShownControlName) + ".png\n"), std::string::npos) << run.output;
  EXPECT_FALSE(HoldsControls(run.output)) << run.output;

  run = RunHost("svg '" + svg + "' '" + svg + "'");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("the PNG file " + folder.Path(kShownControlName) + ".svg would replace"), std::string::npos)
      << run.output;
  EXPECT_FALSE(HoldsControls(run.output)) << run.output;

  run = RunHost(std::string("svg '") + kSecretUrl + "' '" + png + "'");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find(std::string("cannot read ") + kShownSecretUrl + ": No such file or directory"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("SECRET"), std::string::npos) << run.output;

  // A file's name is no user part: "icon@2x.svg" shows as it is written.
  const std::string icon = folder.Path("icon@2x.svg");
  std::filesystem::copy_file(svg, icon);
  run = RunHost("svg --addon " + addon + " icon@2x.svg out@2x.png", folder.Path());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("\nicon@2x.svg: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("written out@2x.png\n"), std::string::npos) << run.output;
}

TEST(Program, TheSettingsAndAddonFilesShowAsLocationsAreShown) {
  const mivu::host::testing::TempFolder folder;
  const std::string addon = folder.Path(std::string(kControlName) + ".so");
  std::filesystem::copy_file(TestAddon(), addon);
  HostRun run = RunHost("instance '" + addon + "' 102");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("loaded " + folder.Path(kShownControlName) + ".so\n"), std::string::npos) << run.output;
  const struct {
    std::string arguments;
    std::string line;
  } cases[] = {
      {"versions '" + folder.Path(kControlName) + "'",
       "cannot load add-on: " + folder.Path(kShownControlName) + ": cannot open shared object file"},
      {std::string("versions '") + kSecretUrl + "'", std::string("cannot load add-on: ") + kShownSecretUrl + ": "},
      {"instance --settings '" + folder.Path(kControlName) + "' " + TestAddon() + " vfs",
       "cannot read settings file " + folder.Path(kShownControlName) + ": No such file or directory"},
      {std::string("instance --settings '") + kSecretUrl + "' " + TestAddon() + " vfs",
       std::string("cannot read settings file ") + kShownSecretUrl + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    run = RunHost(c.arguments);
    EXPECT_EQ(run.exitCode, 1) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    EXPECT_FALSE(HoldsControls(run.output)) << run.output;
    EXPECT_EQ(run.output.find("SECRET"), std::string::npos) << run.output;
  }
}

}  // namespace
