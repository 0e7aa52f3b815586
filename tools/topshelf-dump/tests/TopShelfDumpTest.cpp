// Runs the built topshelf-dump over fake devices.
#include <gtest/gtest.h>
#include <json/reader.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "FakeDevice.h"
#include "TestPaths.h"

namespace mivu::tools {
namespace {

using testing::Arr;
using testing::Dict;
using testing::PlistFormat;
using testing::Str;

// The exit code stays -1 when the pipe cannot be opened or the process did not exit normally, so
// it cannot match the 0, 1 or 2 that the tests expect.
struct DumpRun {
  int exitCode = -1;
  std::string output;
  std::string errors;
};

// popen carries only the standard output, so the error stream is redirected to a temporary file
// and read back afterwards. The command goes through a shell, which splits the arguments at
// spaces: a path containing a space or a shell character would need quoting by the caller.
DumpRun RunDump(const std::string& arguments) {
  char errorsPath[] = "/tmp/topshelf-dump-errors-XXXXXX";
  // mkstemp writes the chosen name over the X characters, which is why the path is a writable
  // array. The descriptor is closed at once because the shell opens the file again by name.
  const int errorsFile = mkstemp(errorsPath);
  close(errorsFile);
  std::string command = ::mivu::test_paths::BuildDir() + "/bin/topshelf-dump " + arguments +
                        " 2>" + errorsPath;
  DumpRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  char buffer[4096];
  size_t got;
  // Reading goes on to the end of the stream before pclose, so the tool cannot block on a full
  // pipe. Appending by count rather than as a C string keeps NUL bytes.
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    run.output.append(buffer, got);
  }
  // pclose waits for the command to end, so the error file is complete when it is read below. It
  // returns a wait status rather than the exit code itself, so the code has to be taken out with
  // WEXITSTATUS.
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream errors(errorsPath);
  run.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
  std::remove(errorsPath);
  return run;
}

// A parse failure is recorded with EXPECT because the ASSERT macros return without a value and so
// do not fit a function that returns one. The caller carries on with whatever value was filled in.
Json::Value ParseJson(const std::string& text) {
  Json::Value value;
  std::istringstream in(text);
  std::string errors;
  EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &value, &errors)) << errors << text;
  return value;
}

// The first item has a picture and a url, the second only a title, so one list covers both full
// and missing fields. The sandboxed test nests this dictionary under a defaults key, while the
// development test writes it as the root of its own file.
testing::PlistNode MoviesCategory() {
  return Dict({{"movies", Dict({{"categoryTitle", Str("Movies")},
                                {"categoryItems", Arr({Dict({{"title", Str("First")},
                                                             {"thumb", Str("poster.jpg")},
                                                             {"url", Str("42")}}),
                                                       Dict({{"title", Str("Second")}})})}})}});
}

// Bad arguments give exit code 2, which keeps them apart from the 1 that later tests expect for a
// property list that cannot be read.
TEST(TopShelfDumpTest, BadArgumentsExitWithTwoAndSayWhy) {
  const struct {
    const char* arguments;
    const char* problem;
  } cases[] = {
      {"", "--bundle is missing"},
      {"--bundle", "--bundle needs a folder"},
      {"--bundle /nonexistent/App.app/PlugIns/X.appex", "--bundle /nonexistent/App.app/PlugIns/X.appex is not a folder"},
      {"--what", "unknown argument '--what'"},
  };
  for (const auto& c : cases) {
    const DumpRun run = RunDump(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    // The message is searched for anywhere in the error output, so other text around it does not
    // fail the test.
    EXPECT_NE(run.errors.find(std::string("topshelf-dump: ") + c.problem), std::string::npos) << run.errors;
  }
  const DumpRun help = RunDump("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("usage: topshelf-dump"), std::string::npos);
}

TEST(TopShelfDumpTest, PrintsTheShelfOfASandboxedApp) {
  testing::FakeDevice device;
  platform::ProcessEnvironment environment = device.InstallApp(testing::kSandboxedAppPath, testing::AppInfo("tv.mivu.app"));
  // For a sandboxed app the categories sit under the "topshelfCategories" key of the app group's
  // preferences, in a binary list. The run therefore needs --container as well as --bundle.
  device.WritePlist(std::string(testing::kAppGroupContainerPath) + "/Library/Preferences/group.tv.mivu.app.plist",
                    Dict({{"topshelfCategories", MoviesCategory()}}), PlistFormat::kBinary);
  DumpRun run = RunDump("--root " + device.root().string() + " --bundle " + device.Disk(environment.mainBundlePath).string() +
                    " --container " + device.Disk(testing::kAppGroupContainerPath).string());
  ASSERT_EQ(run.exitCode, 0);
  Json::Value shelf = ParseJson(run.output);
  EXPECT_EQ(shelf["style"], "sectioned");
  // The size is asserted before indexing, so a wrong count ends the test here instead of failing
  // on elements that do not exist.
  ASSERT_EQ(shelf["sections"].size(), 1u);
  const Json::Value& section = shelf["sections"][0];
  EXPECT_EQ(section["identifier"], "shelf-wrapper");
  EXPECT_EQ(section["title"], "Movies");
  ASSERT_EQ(section["items"].size(), 2u);
  const Json::Value& first = section["items"][0];
  EXPECT_EQ(first["identifier"], "VOD");
  EXPECT_EQ(first["container"], "shelf-wrapper");
  EXPECT_EQ(first["title"], "First");
  // The expected URL holds the path as the device sees it, without the fake device's root,
  // although the tool was given disk paths. The list's "poster.jpg" ends up in the folder named
  // after its category key, "movies".
  EXPECT_EQ(first["imageURL"],
            "file://" + std::string(testing::kAppGroupContainerPath) + "/Library/Caches/RA/movies/poster.jpg");
  EXPECT_EQ(first["imageTraits"], "screenScale1x");
  EXPECT_EQ(first["imageShape"], "poster");
  EXPECT_EQ(first["displayURL"], "mivu://display/movie/42");
  EXPECT_EQ(first["playURL"], "mivu://play/movie/42");
  const Json::Value& second = section["items"][1];
  // The second item has no url, so neither link may be made up for it. Reading through a const
  // reference yields null for an absent key, so leaving the key out and printing null both pass.
  EXPECT_TRUE(second["displayURL"].isNull());
  EXPECT_TRUE(second["playURL"].isNull());
}

TEST(TopShelfDumpTest, PrintsTheShelfOfADevelopmentInstall) {
  testing::FakeDevice device;
  platform::ProcessEnvironment environment =
      device.InstallApp(testing::kDevelopmentAppPath, testing::AppInfo("tv.mivu.app"));
  // A development install reads the category dictionary straight from this file, so no --container
  // is passed, and the picture path below starts from the same folder.
  device.WritePlist("/var/mobile/Library/Caches/group.tv.mivu.app/RA/topshelf.dict", MoviesCategory(), PlistFormat::kXml);
  DumpRun run = RunDump("--root " + device.root().string() + " --bundle " + device.Disk(environment.mainBundlePath).string());
  ASSERT_EQ(run.exitCode, 0);
  Json::Value shelf = ParseJson(run.output);
  ASSERT_EQ(shelf["sections"].size(), 1u);
  EXPECT_EQ(shelf["sections"][0]["items"][0]["imageURL"],
            "file:///var/mobile/Library/Caches/group.tv.mivu.app/RA/movies/poster.jpg");
}

// An empty shelf comes with the reason the provider found nothing; a
// property list that exists but cannot be read fails the run.
TEST(TopShelfDumpTest, AnEmptyShelfSaysWhy) {
  const std::string categoriesFile = "/var/mobile/Library/Caches/group.tv.mivu.app/RA/topshelf.dict";
  const std::string defaultsFile =
      std::string(testing::kAppGroupContainerPath) + "/Library/Preferences/group.tv.mivu.app.plist";
  const struct {
    const char* name;
    const char* appPath;
    bool withContainer;
    // Changes to the device after the app is installed.
    std::function<void(const testing::FakeDevice&, const std::string& app)> change;
    int exitCode;
    // Matched as the text right after "the shelf is empty: ". Some reasons stop after "cannot read
    // ...: ", which leaves the wording of the underlying error open.
    std::string reason;
  } cases[] = {
      {"no Info.plist", testing::kDevelopmentAppPath, false,
       [](const testing::FakeDevice& device, const std::string& app) {
         std::filesystem::remove(device.Disk(app + "/Info.plist"));
       },
       0, "no Info.plist in the app bundle " + std::string(testing::kDevelopmentAppPath)},
      {"unreadable Info.plist", testing::kDevelopmentAppPath, false,
       [](const testing::FakeDevice& device, const std::string& app) { device.WriteFile(app + "/Info.plist", "<plist"); },
       1, "cannot read " + std::string(testing::kDevelopmentAppPath) + "/Info.plist: "},
      {"no identifier", testing::kDevelopmentAppPath, false,
       [](const testing::FakeDevice& device, const std::string& app) {
         // A list that parses but lacks the identifier counts as an empty shelf with exit code 0,
         // unlike the cut-off "<plist" above, which gives 1.
         device.WritePlist(app + "/Info.plist", Dict({}), PlistFormat::kXml);
       },
       0, "the app's " + std::string(testing::kDevelopmentAppPath) + "/Info.plist has no CFBundleIdentifier"},
      {"nothing published by a development install", testing::kDevelopmentAppPath, false,
       [](const testing::FakeDevice&, const std::string&) {}, 0,
       categoriesFile + " does not exist; an app counts as installed by the system only under "
                        "ROOT/private/var/containers/Bundle/ (see --root)"},
      {"unreadable categories", testing::kDevelopmentAppPath, false,
       [&](const testing::FakeDevice& device, const std::string&) { device.WriteFile(categoriesFile, "bplist00"); },
       1, "cannot read " + categoriesFile + ": "},
      {"a link loop at the categories", testing::kDevelopmentAppPath, false,
       [&](const testing::FakeDevice& device, const std::string&) {
         // create_symlink does not create missing parent folders, so they have to exist first.
         std::filesystem::create_directories(device.Disk(categoriesFile).parent_path());
         // The link points to itself, so opening it fails with a loop error. The tool has to
         // report that as a failed read, not as a file that does not exist.
         std::filesystem::create_symlink(device.Disk(categoriesFile), device.Disk(categoriesFile));
       },
       1, "cannot read " + categoriesFile + ": Too many levels of symbolic links"},
      {"categories of the wrong type", testing::kDevelopmentAppPath, false,
       [&](const testing::FakeDevice& device, const std::string&) {
         device.WritePlist(categoriesFile, Arr({}), PlistFormat::kXml);
       },
       0, categoriesFile + " holds no dictionary"},
      {"sandboxed without a container", testing::kSandboxedAppPath, false,
       [](const testing::FakeDevice&, const std::string&) {}, 0,
       "the app is installed by the system, so its shelf comes from the app group's user defaults, "
       "but no app-group container (--container) or preferences folder (--prefs) is given"},
      {"sandboxed, nothing published", testing::kSandboxedAppPath, true,
       [&](const testing::FakeDevice& device, const std::string&) {
         // The defaults file exists here but holds only another key. The next case has no file at
         // all, and the two must give different reasons.
         device.WritePlist(defaultsFile, Dict({{"other", Str("x")}}), PlistFormat::kBinary);
       },
       0, defaultsFile + " has no \"topshelfCategories\""},
      {"sandboxed, no defaults", testing::kSandboxedAppPath, true,
       [](const testing::FakeDevice&, const std::string&) {}, 0, defaultsFile + " does not exist"},
  };
  for (const auto& c : cases) {
    testing::FakeDevice device;
    const platform::ProcessEnvironment environment = device.InstallApp(c.appPath, testing::AppInfo("tv.mivu.app"));
    // The change has to come after the install, since several cases remove or overwrite what the
    // installed app contains, and before the run that reads it.
    c.change(device, c.appPath);
    const DumpRun run =
        RunDump("--root " + device.root().string() + " --bundle " + device.Disk(environment.mainBundlePath).string() +
                (c.withContainer ? " --container " + device.Disk(testing::kAppGroupContainerPath).string() : ""));
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.errors;
    // The output is parsed for the cases with exit code 1 too, so a failed run must still print
    // valid JSON.
    EXPECT_EQ(ParseJson(run.output)["sections"].size(), 0u) << c.name;
    EXPECT_NE(run.errors.find("topshelf-dump: the shelf is empty: " + c.reason), std::string::npos)
        << c.name << "\n" << run.errors;
  }
}

// Titles as the platform's strings hold them: read in the encoding an XML
// list declares, what is no valid text replaced by U+FFFD, a NUL character
// kept (escaped); the output stays JSON whatever the lists hold.
TEST(TopShelfDumpTest, TitlesComeOutAsValidJson) {
  const std::string categoriesFile = "/var/mobile/Library/Caches/group.tv.mivu.app/RA/topshelf.dict";
  // The declaration text is inserted directly after the version attribute, so a non-empty one must
  // begin with a space. The second item, "Next", shows that reading continues past the unusual
  // title.
  const auto xml = [](const std::string& declaration, const std::string& title) {
    return "<?xml version=\"1.0\"" + declaration +
           "?>\n<plist version=\"1.0\"><dict><key>movies</key><dict><key>categoryTitle</key><string>Films</string>"
           "<key>categoryItems</key><array><dict><key>title</key><string>" +
           title + "</string></dict><dict><key>title</key><string>Next</string></dict></array></dict></dict></plist>\n";
  };
  std::string binary = testing::Serialize(
      Dict({{"movies", Dict({{"categoryTitle", Str("Films")},
                             {"categoryItems", Arr({Dict({{"title", Str("NulXHere")}}), Dict({{"title", Str("Next")}})})}})}}),
      PlistFormat::kBinary);
  // Overwriting the X, at offset 3 of "NulXHere", keeps the title 8 bytes long, so the lengths and
  // offsets in the binary list stay right. This relies on the title being stored as plain
  // single-byte characters that the search can find.
  binary[binary.find("NulXHere") + 3] = '\0';
  const struct {
    const char* name;
    std::string list;
    // The title is the value after JSON parsing, and printed is the raw text in the output. Byte
    // E9 becomes C3 A9 when ISO-8859-1 is declared, but EF BF BD without a declaration, because E9
    // followed by "l" is not valid UTF-8. The NUL title needs its explicit length of 8, or it
    // would end after "Nul".
    std::string title;
    std::string printed;
  } cases[] = {
      {"ISO-8859-1", xml(" encoding=\"ISO-8859-1\"", "Am\xe9lie"), "Am\xc3\xa9lie", "\"Am\xc3\xa9lie\""},
      {"not UTF-8", xml("", "Am\xe9lie"), "Am\xef\xbf\xbdlie", "\"Am\xef\xbf\xbdlie\""},
      {"a NUL in a binary list", binary, std::string("Nul\0Here", 8), "\"Nul\\u0000Here\""},
  };
  for (const auto& c : cases) {
    testing::FakeDevice device;
    const platform::ProcessEnvironment environment =
        device.InstallApp(testing::kDevelopmentAppPath, testing::AppInfo("tv.mivu.app"));
    device.WriteFile(categoriesFile, c.list);
    const DumpRun run =
        RunDump("--root " + device.root().string() + " --bundle " + device.Disk(environment.mainBundlePath).string());
    EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.errors;
    EXPECT_NE(run.output.find(c.printed), std::string::npos) << c.name << "\n" << run.output;
    const Json::Value shelf = ParseJson(run.output);
    ASSERT_EQ(shelf["sections"].size(), 1u) << c.name;
    const Json::Value& items = shelf["sections"][0]["items"];
    ASSERT_EQ(items.size(), 2u) << c.name;
    EXPECT_EQ(items[0]["title"].asString(), c.title) << c.name;
    EXPECT_EQ(items[1]["title"].asString(), "Next") << c.name;
  }
}

TEST(TopShelfDumpTest, NothingPublishedPrintsAnEmptyShelf) {
  testing::FakeDevice device;
  platform::ProcessEnvironment environment =
      device.InstallApp(testing::kDevelopmentAppPath, testing::AppInfo("tv.mivu.app"));
  DumpRun run = RunDump("--root " + device.root().string() + " --bundle " + device.Disk(environment.mainBundlePath).string());
  ASSERT_EQ(run.exitCode, 0);
  Json::Value shelf = ParseJson(run.output);
  // A missing or null value also has size 0, so this check is what proves that an empty shelf
  // still prints an array.
  EXPECT_TRUE(shelf["sections"].isArray());
  EXPECT_EQ(shelf["sections"].size(), 0u);
}

}  // namespace
}  // namespace mivu::tools
