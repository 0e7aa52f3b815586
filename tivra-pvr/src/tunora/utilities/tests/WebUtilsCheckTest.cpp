#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "TestFiles.h"
#include "tunora/utilities/WebUtils.h"
#include "tunora/utilities/tests/InProcessHost.h"
#include "tunora/utilities/tests/LoopbackServer.h"

namespace tunora::utilities {
namespace {

using namespace std::chrono_literals;

mivu::host::HostConfig QuickGiveUpConfig() {
  mivu::host::HostConfig config;
  config.connectTimeoutSeconds = 2;
  config.lowSpeedTimeSeconds = 1;
  return config;
}

void AddRoutes(httplib::Server& server) {
  server.Get("/System/Ping", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("\"Jellyfin Server\"", "application/json");
  });
  server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(3s);
    response.set_content("late", "text/plain");
  });
}

class WebUtilsCheckTest : public ::testing::Test {
 protected:
  WebUtilsCheckTest() : m_host(QuickGiveUpConfig()) {}

  testing::InProcessHost m_host;
};

TEST_F(WebUtilsCheckTest, AnsweringServerIsReachable) {
  testing::LoopbackServer server(AddRoutes);
  EXPECT_TRUE(WebUtils::Check(server.Url("/System/Ping"), 5, false));
}

TEST_F(WebUtilsCheckTest, ErrorStatusIsNotReachableAndLogsTheRedactedUrl) {
  testing::LoopbackServer server(AddRoutes);
  const std::string url = "http://bob:hunter2@127.0.0.1:" + std::to_string(server.Port()) + "/nope?api_key=k3y";
  EXPECT_FALSE(WebUtils::Check(url, 5, false));
  const auto lines = m_host.Host().Log().Lines();
  bool logged = false;
  for (const auto& line : lines) {
    EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("k3y"), std::string::npos) << line.text;
    logged |= line.level == ADDON_LOG_DEBUG && line.text == "tivra-pvr - Check Unable to open url: http://127.0.0.1:" +
                                                              std::to_string(server.Port()) + "/nope?api_key=REDACTED";
  }
  EXPECT_TRUE(logged);
}

TEST_F(WebUtilsCheckTest, RefusedConnectionIsNotReachable) {
  int port;
  {
    testing::LoopbackServer closed(AddRoutes);
    port = closed.Port();
  }
  EXPECT_FALSE(WebUtils::Check("http://127.0.0.1:" + std::to_string(port) + "/System/Ping", 5, false));
}

TEST_F(WebUtilsCheckTest, ServerThatDoesNotAnswerInTimeIsNotReachable) {
  testing::LoopbackServer server(AddRoutes);
  EXPECT_FALSE(WebUtils::Check(server.Url("/slow"), 1, false));
}

TEST_F(WebUtilsCheckTest, ExistingLocalPathNeedsNoRequest) {
  const std::string folder = mivu::test_files::MakeTempFolder("tivra-check");
  ASSERT_FALSE(folder.empty());
  const std::string path = folder + "/file";
  std::ofstream(path) << "x";
  EXPECT_TRUE(WebUtils::Check(path, 1, true));
  std::remove(path.c_str());
  EXPECT_FALSE(WebUtils::Check(path, 1, true));
  std::remove(folder.c_str());
}

}  // namespace
}  // namespace tunora::utilities
