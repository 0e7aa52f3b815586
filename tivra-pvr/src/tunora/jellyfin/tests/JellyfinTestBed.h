#pragma once

#include <gtest/gtest.h>
#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "fakejellyfin/FakeJellyfinServer.h"
#include "tunora/InstanceSettings.h"
#include "tunora/jellyfin/tests/SteppingClock.h"
#include "tunora/utilities/tests/InProcessHost.h"

namespace tunora::jellyfin::testing {

inline constexpr const char* kDeviceId = "test-device-1";
inline constexpr const char* kAdminName = "alice";
inline constexpr const char* kAdminPassword = "Admin-Pa55word";
inline constexpr const char* kUserName = "bob";
inline constexpr const char* kUserPassword = "Bob-Pa55word";

// A test host in-process with the add-on's texts, a fake server on a free
// loopback port with an administrator and a plain user, settings that point
// at it, and a user folder of its own that goes with the test. After each test, every log line and notification is checked
// for every token, password and Quick Connect secret the server saw.
class JellyfinTestBed : public ::testing::Test {
 public:

  mivu::host::Host& Host() { return m_host.Host(); }
  // The add-on's user folder as the host names it, ending in '/'.
  const std::string& UserFolder() const { return m_userFolder; }
  fakejellyfin::FakeJellyfinServer& Server() { return m_server; }
  // Settings read afresh from the host's store.
  std::shared_ptr<InstanceSettings> MakeSettings();
  // Stores a valid login of that user (by name) in the host's settings and
  // returns its token.
  std::string StoreLogin(const std::string& userName);
  std::string UserId(const std::string& userName);
  // Writes `text` as the reference playlist (a file of the user folder) and
  // turns the playlist on.
  void UsePlaylist(const std::string& text);

  // The requests of that method and path the server received.
  size_t CountRequests(const std::string& method, const std::string& path);
  // Blocks until the server has received `count` such requests.
  void AwaitRequests(const std::string& method, const std::string& path, size_t count);
  bool Logged(ADDON_LOG level, const std::string& fragment);
  // A whole file's bytes; empty when it cannot be read.
  static std::string ReadFile(const std::string& path);
  // Null, with a test failure, for text that is not JSON.
  static Json::Value ParseJson(const std::string& text);
  std::vector<std::string> NotificationMessages();

  std::shared_ptr<SteppingClock> m_clock = std::make_shared<SteppingClock>();

 protected:
  // The host ends a transfer that sends nothing for `stalledTransferSeconds`;
  // by default only a hung one, as a loaded machine may take long over a
  // big answer. A test of an answer that never comes asks for less.
  explicit JellyfinTestBed(long stalledTransferSeconds = 60);
  ~JellyfinTestBed() override;
  void TearDown() override;

 private:
  std::vector<std::string> SecretsSeen();

  std::string m_userFolder;
  utilities::testing::InProcessHost m_host;
  fakejellyfin::FakeJellyfinServer m_server;
};

}  // namespace tunora::jellyfin::testing
