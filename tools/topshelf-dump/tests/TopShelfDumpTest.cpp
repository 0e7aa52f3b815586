// Runs the built topshelf-dump over fake devices.
#include <gtest/gtest.h>
#include <json/reader.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "FakeDevice.h"

namespace mivu::tools {
namespace {

using testing::Arr;
using testing::Dict;
using testing::PlistFormat;
using testing::Str;

struct DumpRun {
  int exitCode = -1;
  std::string output;
};

DumpRun RunDump(const std::string& arguments) {
  const char* buildDir = std::getenv("MIVU_BUILD_DIR");
  std::string command = std::string(buildDir != nullptr ? buildDir : ".") + "/bin/topshelf-dump " + arguments + " 2>/dev/null";
  DumpRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    run.output.append(buffer, got);
  }
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

Json::Value ParseJson(const std::string& text) {
  Json::Value value;
  std::istringstream in(text);
  std::string errors;
  EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &value, &errors)) << errors << text;
  return value;
}

testing::PlistNode MoviesCategory() {
  return Dict({{"movies", Dict({{"categoryTitle", Str("Movies")},
                                {"categoryItems", Arr({Dict({{"title", Str("First")},
                                                             {"thumb", Str("poster.jpg")},
                                                             {"url", Str("42")}}),
                                                       Dict({{"title", Str("Second")}})})}})}});
}

TEST(TopShelfDumpTest, BadArgumentsExitWithTwo) {
  for (const char* arguments : {"", "--bundle", "--bundle /nonexistent/App.app/PlugIns/X.appex", "--what"}) {
    EXPECT_EQ(RunDump(arguments).exitCode, 2) << arguments;
  }
}

TEST(TopShelfDumpTest, PrintsTheShelfOfASandboxedApp) {
  testing::FakeDevice device;
  platform::ProcessEnvironment environment = device.InstallApp(testing::kSandboxedAppPath, testing::AppInfo("tv.mivu.app"));
  device.WritePlist(std::string(testing::kAppGroupContainerPath) + "/Library/Preferences/group.tv.mivu.app.plist",
                    Dict({{"topshelfCategories", MoviesCategory()}}), PlistFormat::kBinary);
  DumpRun run = RunDump("--root " + device.root().string() + " --bundle " + device.Disk(environment.mainBundlePath).string() +
                    " --container " + device.Disk(testing::kAppGroupContainerPath).string());
  ASSERT_EQ(run.exitCode, 0);
  Json::Value shelf = ParseJson(run.output);
  EXPECT_EQ(shelf["style"], "sectioned");
  ASSERT_EQ(shelf["sections"].size(), 1u);
  const Json::Value& section = shelf["sections"][0];
  EXPECT_EQ(section["identifier"], "shelf-wrapper");
  EXPECT_EQ(section["title"], "Movies");
  ASSERT_EQ(section["items"].size(), 2u);
  const Json::Value& first = section["items"][0];
  EXPECT_EQ(first["identifier"], "VOD");
  EXPECT_EQ(first["container"], "shelf-wrapper");
  EXPECT_EQ(first["title"], "First");
  EXPECT_EQ(first["imageURL"],
            "file://" + std::string(testing::kAppGroupContainerPath) + "/Library/Caches/RA/movies/poster.jpg");
  EXPECT_EQ(first["imageTraits"], "screenScale1x");
  EXPECT_EQ(first["imageShape"], "poster");
  EXPECT_EQ(first["displayURL"], "mivu://display/movie/42");
  EXPECT_EQ(first["playURL"], "mivu://play/movie/42");
  const Json::Value& second = section["items"][1];
  EXPECT_TRUE(second["displayURL"].isNull());
  EXPECT_TRUE(second["playURL"].isNull());
}

TEST(TopShelfDumpTest, PrintsTheShelfOfADevelopmentInstall) {
  testing::FakeDevice device;
  platform::ProcessEnvironment environment =
      device.InstallApp(testing::kDevelopmentAppPath, testing::AppInfo("tv.mivu.app"));
  device.WritePlist("/var/mobile/Library/Caches/group.tv.mivu.app/RA/topshelf.dict", MoviesCategory(), PlistFormat::kXml);
  DumpRun run = RunDump("--root " + device.root().string() + " --bundle " + device.Disk(environment.mainBundlePath).string());
  ASSERT_EQ(run.exitCode, 0);
  Json::Value shelf = ParseJson(run.output);
  ASSERT_EQ(shelf["sections"].size(), 1u);
  EXPECT_EQ(shelf["sections"][0]["items"][0]["imageURL"],
            "file:///var/mobile/Library/Caches/group.tv.mivu.app/RA/movies/poster.jpg");
}

TEST(TopShelfDumpTest, NothingPublishedPrintsAnEmptyShelf) {
  testing::FakeDevice device;
  platform::ProcessEnvironment environment =
      device.InstallApp(testing::kDevelopmentAppPath, testing::AppInfo("tv.mivu.app"));
  DumpRun run = RunDump("--root " + device.root().string() + " --bundle " + device.Disk(environment.mainBundlePath).string());
  ASSERT_EQ(run.exitCode, 0);
  Json::Value shelf = ParseJson(run.output);
  EXPECT_TRUE(shelf["sections"].isArray());
  EXPECT_EQ(shelf["sections"].size(), 0u);
}

}  // namespace
}  // namespace mivu::tools
