// The mivu-host program: jobs, output and exit codes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "HostFixture.h"

namespace {

using mivu::host::testing::BuildDir;

struct HostRun {
  int exitCode;
  std::string output;
};

HostRun RunHost(const std::string& arguments) {
  const std::string command = BuildDir() + "/bin/mivu-host " + arguments + " 2>&1";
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

TEST(Program, UsageErrorsPrintHelpAndExitTwo) {
  for (const char* arguments : {"", "frobnicate", "versions", "instance " , "instance x.so notanumber"}) {
    const HostRun run = RunHost(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_NE(run.output.find("usage: mivu-host"), std::string::npos) << arguments;
  }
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

TEST(Program, MissingAddonFileFails) {
  const HostRun run = RunHost("versions " + BuildDir() + "/lib/absent.so");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("cannot load add-on"), std::string::npos);
}

}  // namespace
