// The host with a real add-on file: the test add-on built beside it.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <gnu/libc-version.h>

#include <cstdio>
#include <fstream>

#include "HostFixture.h"
#include "mivuhost/HostCallScope.h"
#include "mivuhost/LoadedAddon.h"

namespace {

using mivu::host::AddonInstance;
using mivu::host::Host;
using mivu::host::HostConfig;
using mivu::host::LoadedAddon;
using mivu::host::testing::BuildDir;
using mivu::host::testing::TempFolder;

std::string TestAddonPath() { return BuildDir() + "/lib/mivu-test-addon.so"; }

// Loads the test add-on for each test, with a fresh user folder. A constructor cannot use ASSERT
// macros, so a failed load is only noted there and every test first asserts m_addon itself.
class LoadedTestAddon : public ::testing::Test {
 protected:
  LoadedTestAddon() : m_host(Config(m_user)) {
    std::string error;
    m_addon = LoadedAddon::Load(TestAddonPath(), m_host, error);
    EXPECT_TRUE(m_addon) << error;
  }

  static HostConfig Config(const TempFolder& user) {
    HostConfig config;
    config.userPath = user.Path();
    return config;
  }

  // The order of these members counts: the host's configuration needs the folder's path, and
  // destruction runs backwards, so the add-on goes first, then the host, then the folder.
  TempFolder m_user;
  Host m_host;
  std::unique_ptr<LoadedAddon> m_addon;
};

TEST_F(LoadedTestAddon, VersionsAreReadAndAccepted) {
  ASSERT_TRUE(m_addon);
  EXPECT_EQ(m_addon->TypeVersion(102), "4.0.0");
  // The add-on does not use type 107 but still tells a minimum for it. CheckType passes over a
  // type with version "0.0.0".
  EXPECT_EQ(m_addon->TypeVersion(107), "0.0.0");
  EXPECT_EQ(m_addon->TypeMinVersion(107), "9.2.0");
  EXPECT_TRUE(m_addon->VersionsAccepted());
}

// Each case asks for an instance by type and id. An unhandled type, a plain refusal and an
// exception must all leave no instance, and the status tells the first from the other two.
TEST_F(LoadedTestAddon, InstanceOutcomes) {
  ASSERT_TRUE(m_addon);
  ASSERT_EQ(m_addon->Create(), ADDON_STATUS_SUCCESS);
  const struct {
    uint32_t type;
    const char* id;
    ADDON_STATUS status;
    bool created;
    const char* log;
  } cases[] = {
      {102, "ok", ADDON_STATUS_SUCCESS, true, "test-addon: instance ok created"},
      {103, "other", ADDON_STATUS_UNHANDLED, false, nullptr},
      {102, "refuse", ADDON_STATUS_FAILED, false, nullptr},
      {102, "throw", ADDON_STATUS_FAILED, false, "instance refused loudly"},
  };
  for (const auto& c : cases) {
    // Starts as success, so the failing cases show that CreateInstance sets it.
    ADDON_STATUS status = ADDON_STATUS_SUCCESS;
    std::unique_ptr<AddonInstance> instance = m_addon->CreateInstance(c.type, c.id, status);
    EXPECT_EQ(status, c.status) << c.id;
    EXPECT_EQ(instance != nullptr, c.created) << c.id;
    if (c.log != nullptr) {
      // A created instance logs at info level; the text of an exception is logged as critical.
      const ADDON_LOG level = c.created ? ADDON_LOG_INFO : ADDON_LOG_CRITICAL;
      EXPECT_TRUE(m_host.Log().Contains(level, c.log)) << c.id;
    }
  }
}

TEST_F(LoadedTestAddon, DestroyingAnInstanceReachesTheAddon) {
  ASSERT_TRUE(m_addon);
  ASSERT_EQ(m_addon->Create(), ADDON_STATUS_SUCCESS);
  ADDON_STATUS status = ADDON_STATUS_FAILED;
  std::unique_ptr<AddonInstance> instance = m_addon->CreateInstance(102, "one", status);
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->SetSetting("zoom", 1.25f), ADDON_STATUS_SUCCESS);
  // The float arrives as a number and is printed with six decimals, so 1.25 reads "1.250000".
  EXPECT_TRUE(m_host.Log().Contains(ADDON_LOG_INFO, "instance one setting zoom = 1.250000"));
  // Dropping the host's object is what must make the add-on destroy its side.
  instance.reset();
  EXPECT_TRUE(m_host.Log().Contains(ADDON_LOG_INFO, "test-addon: instance one destroyed"));
}

TEST_F(LoadedTestAddon, SettingChanges) {
  ASSERT_TRUE(m_addon);
  ASSERT_EQ(m_addon->Create(), ADDON_STATUS_SUCCESS);
  EXPECT_EQ(m_addon->SetSetting("flag", true), ADDON_STATUS_SUCCESS);
  EXPECT_TRUE(m_host.Log().Contains(ADDON_LOG_INFO, "setting flag = 1"));
  EXPECT_EQ(m_addon->SetSetting("restart", std::string("1")), ADDON_STATUS_RESTART_NEEDED);
  // An exception in the add-on's setting code must come back as a status and a log line, not
  // travel into the host.
  EXPECT_EQ(m_addon->SetSetting("throw", 3), ADDON_STATUS_FAILED);
  EXPECT_TRUE(m_host.Log().Contains(ADDON_LOG_CRITICAL, "setting refused loudly"));
}

TEST_F(LoadedTestAddon, WritesIntoAFolderTheHostHasToCreate) {
  ASSERT_TRUE(m_addon);
  ASSERT_EQ(m_addon->Create(), ADDON_STATUS_SUCCESS);
  EXPECT_EQ(m_addon->SetSetting("write-file", std::string("made/here")), ADDON_STATUS_SUCCESS);
  // The add-on writes the folder name it was given into the file, so the text shows both that the
  // folders were made and that the value arrived.
  std::ifstream written(m_user.Path("made/here/written.txt"));
  std::string text;
  std::getline(written, text);
  EXPECT_EQ(text, "made/here");
}

TEST_F(LoadedTestAddon, NoCallIntoTheAddonFromInsideItsOwnCall) {
  ASSERT_TRUE(m_addon);
  ASSERT_EQ(m_addon->Create(), ADDON_STATUS_SUCCESS);
  // While this object lives, the host counts as being inside a call from the add-on.
  mivu::host::HostCallScope insideAddonCall;
  EXPECT_EQ(m_addon->SetSetting("flag", true), ADDON_STATUS_FAILED);
  EXPECT_TRUE(m_host.Log().Contains(ADDON_LOG_ERROR, "refused to call the add-on"));
  // The missing line shows that the setting never reached the add-on, not merely that a failure
  // was returned.
  EXPECT_FALSE(m_host.Log().Contains(ADDON_LOG_INFO, "setting flag"));
}

TEST(LoadedAddon, MissingFileOrEntryPointsAreReported) {
  Host host;
  std::string error;
  EXPECT_FALSE(LoadedAddon::Load(BuildDir() + "/lib/no-such-addon.so", host, error));
  EXPECT_FALSE(error.empty());
  // A shared object without the entry points: the C library, by its full path
  // (found through a function that no sanitizer replaces).
  Dl_info libc{};
  // Unlike many C calls, dladdr returns 0 on failure.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &libc), 0);
  EXPECT_FALSE(LoadedAddon::Load(libc.dli_fname, host, error));
  EXPECT_NE(error.find("missing entry point ADDON_Create"), std::string::npos) << error;
}

TEST(LoadedAddon, ExportsOnlyTheEntryPoints) {
  const std::string command = "nm -D --defined-only " + TestAddonPath();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> symbols;
  char line[512];
  while (fgets(line, sizeof(line), pipe) != nullptr) {
    std::string text(line);
    // Keeps the word after the last space without the line feed. In "00 T ab" plus a line feed the
    // last space is at 4 and the last other character at 6, so two characters from 5 on are taken.
    symbols.push_back(text.substr(text.find_last_of(' ') + 1, text.find_last_not_of('\n') - text.find_last_of(' ')));
  }
  // pclose gives the exit status of nm; without this check a failed run would look like a wrong
  // symbol list.
  ASSERT_EQ(pclose(pipe), 0);
  // nm sorts by name, so the list is expected in alphabetical order.
  EXPECT_EQ(symbols, (std::vector<std::string>{"ADDON_Create", "ADDON_GetTypeMinVersion", "ADDON_GetTypeVersion"}));
}

}  // namespace
