/*
 * Loads the spy add-on into the test host, creates it, opens one PVR instance and wraps that in
 * the client the tests call; a failed load or instance creation records a test failure and returns
 * early.
 */
#include "PvrSpyFixture.h"

#include <cstdlib>

#include "TestPaths.h"

namespace pvr_test {

PvrSpyTest::PvrSpyTest(const std::string& instanceId) {
  const std::string path = ::mivu::test_paths::BuildDir() + "/lib/mivu-pvr-spy-addon.so";
  std::string error;
  m_addon = mivu::host::LoadedAddon::Load(path, m_host, error);
  // ADD_FAILURE with a plain return, since gtest's fatal assertions cannot be used in a
  // constructor.
  if (!m_addon) {
    ADD_FAILURE() << error;
    return;
  }
  EXPECT_EQ(m_addon->Create(), ADDON_STATUS_SUCCESS);
  ADDON_STATUS status = ADDON_STATUS_FAILED;
  m_instance = m_addon->CreateInstance(ADDON_INSTANCE_PVR, instanceId, status);
  if (!m_instance) {
    ADD_FAILURE() << "no PVR instance, status " << status;
    return;
  }
  m_client = std::make_unique<mivu::host::PvrClient>(*m_instance);
}

std::string PvrSpyTest::LastLine() {
  const auto lines = m_host.Log().Lines();
  return lines.empty() ? std::string() : lines.back().text;
}

}  // namespace pvr_test
