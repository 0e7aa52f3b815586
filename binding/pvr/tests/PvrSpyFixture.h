#pragma once

// The spy add-on loaded by the test host, with one PVR instance and the
// host's PVR calls on it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mivuhost/Host.h"
#include "mivuhost/LoadedAddon.h"
#include "mivuhost/PvrClient.h"

namespace pvr_test {

class PvrSpyTest : public ::testing::Test {
 protected:
  // Loads the spy and creates an instance with `instanceId` ("base": an
  // instance that overrides only the required operations).
  explicit PvrSpyTest(const std::string& instanceId = "spy");

  mivu::host::PvrClient& Client() { return *m_client; }
  mivu::host::AddonInstance& Instance() { return *m_instance; }
  mivu::host::Host& GetHost() { return m_host; }
  // The text of the last line the add-on logged, or empty.
  std::string LastLine();

 private:
  mivu::host::Host m_host;
  std::unique_ptr<mivu::host::LoadedAddon> m_addon;
  std::unique_ptr<mivu::host::AddonInstance> m_instance;
  std::unique_ptr<mivu::host::PvrClient> m_client;
};

}  // namespace pvr_test
