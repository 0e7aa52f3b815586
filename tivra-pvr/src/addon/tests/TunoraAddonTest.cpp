// The add-on file as the host loads it: entry points, instance creation by
// type and the routing of add-on setting changes.
#include <gtest/gtest.h>
#include <mivuhost/Host.h>
#include <mivuhost/LoadedAddon.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "TestPaths.h"

namespace tunora {
namespace {

// Loads the built shared library into a host object and runs its add-on creation, so each test
// goes through the exported entry points and not through the classes behind them.
class TunoraAddonTest : public ::testing::Test {
 protected:
  TunoraAddonTest() {
    std::string error;
    m_addon = mivu::host::LoadedAddon::Load(::mivu::test_paths::BuildDir() + "/lib/tivra-pvr.so", m_host, error);
    if (!m_addon) {
      ADD_FAILURE() << error;
      return;
    }
    EXPECT_EQ(m_addon->Create(), ADDON_STATUS_SUCCESS);
  }

  std::unique_ptr<mivu::host::AddonInstance> CreateInstance(uint32_t type, const std::string& id,
                                                            ADDON_STATUS& status) {
    return m_addon->CreateInstance(type, id, status);
  }

  // Searches every write since the host was made, so a test that wants to see a new write first
  // checks that it is absent.
  bool Wrote(const std::string& name, const std::string& value) {
    for (const auto& write : m_host.Settings().Writes())
      if (write.name == name && write.value == value) return true;
    return false;
  }

  // Declared before the add-on, so it is destroyed after it and outlives the library's use of it.
  mivu::host::Host m_host;
  std::unique_ptr<mivu::host::LoadedAddon> m_addon;
};

TEST_F(TunoraAddonTest, DeclaresItsInterfaceVersionsAndLogsWithItsPrefix) {
  // Types 2 and 110 stand for those without a version of their own, which fall to the default.
  const std::pair<int, const char*> versions[] = {{0, "2.0.4"},  {1, "5.15.1"}, {2, "0.0.0"},   {3, "1.0.6"},
                                                  {4, "1.0.4"},  {5, "1.1.11"}, {6, "1.0.4"},   {107, "9.2.1"},
                                                  {110, "0.0.0"}};
  for (const auto& [type, version] : versions) EXPECT_EQ(m_addon->TypeVersion(type), version) << type;
  EXPECT_TRUE(m_addon->VersionsAccepted());
  EXPECT_TRUE(m_host.Log().Contains(ADDON_LOG_INFO, "tivra-pvr - Create starting Tivra PVR client..."));
}

TEST_F(TunoraAddonTest, OnlyPvrInstancesAreCreated) {
  for (const uint32_t type : {102u, 110u, 111u}) {
    // Starts at the opposite of the expected answer, so a call that leaves the status alone fails
    // the test.
    ADDON_STATUS status = ADDON_STATUS_SUCCESS;
    EXPECT_EQ(CreateInstance(type, "other", status), nullptr);
    EXPECT_EQ(status, ADDON_STATUS_UNHANDLED) << type;
  }
  ADDON_STATUS status = ADDON_STATUS_FAILED;
  auto instance = CreateInstance(ADDON_INSTANCE_PVR, "pvr-1", status);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(status, ADDON_STATUS_SUCCESS);
}

TEST_F(TunoraAddonTest, TheRestartButtonAsksTheHostForARestartFromThenOn) {
  ADDON_STATUS status = ADDON_STATUS_FAILED;
  auto instance = CreateInstance(ADDON_INSTANCE_PVR, "pvr-1", status);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(m_addon->SetSetting("restartAddon", std::string("pressed")), ADDON_STATUS_SUCCESS);
  EXPECT_FALSE(Wrote("restartAddon", ""));
  EXPECT_EQ(m_addon->SetSetting("restartAddon", std::string("trigger")), ADDON_STATUS_RESTART_NEEDED);
  EXPECT_TRUE(Wrote("restartAddon", "")) << "the button is ready for the next press";
  // The request stays set in the instance, and SetSetting asks for it after each delivery, so an
  // unrelated setting gets the restart answer too.
  EXPECT_EQ(m_addon->SetSetting("maxResolution", 2), ADDON_STATUS_RESTART_NEEDED);
}

TEST_F(TunoraAddonTest, ADestroyedInstanceIsToldNoMore) {
  ADDON_STATUS status = ADDON_STATUS_FAILED;
  auto first = CreateInstance(ADDON_INSTANCE_PVR, "pvr-1", status);
  // A second instance under a taken id is not registered, so the restart
  // reaches no instance once the first is gone.
  auto second = CreateInstance(ADDON_INSTANCE_PVR, "pvr-1", status);
  ASSERT_NE(second, nullptr);
  // Takes "pvr-1" out of the registry, which is then empty although the second instance is alive;
  // the next setting change loops over nothing and succeeds.
  first.reset();
  EXPECT_EQ(m_addon->SetSetting("restartAddon", std::string("trigger")), ADDON_STATUS_SUCCESS);
  // The id is already gone, and erasing an absent key does nothing.
  second.reset();
  EXPECT_EQ(m_addon->SetSetting("restartAddon", std::string("trigger")), ADDON_STATUS_SUCCESS);
}

}  // namespace
}  // namespace tunora
