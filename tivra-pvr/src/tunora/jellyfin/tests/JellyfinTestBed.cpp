#include "tunora/jellyfin/tests/JellyfinTestBed.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "TestFiles.h"
#include "fakejellyfin/AuthorizationHeader.h"
#include "tunora/jellyfin/JsonText.h"

namespace tunora::jellyfin::testing {

namespace {

// A folder per test bed, so that tests never see each other's files.
std::string NewUserFolder() {
  const std::string folder = mivu::test_files::MakeTempFolder("tivra-user");
  if (folder.empty()) std::abort();
  return folder + "/";
}

mivu::host::HostConfig TestHostConfig(const std::string& userFolder, long stalledTransferSeconds) {
  mivu::host::HostConfig config;
  config.userPath = userFolder;
  config.connectTimeoutSeconds = 2;
  config.lowSpeedTimeSeconds = stalledTransferSeconds;
  return config;
}

std::string QueryValue(const std::string& query, const std::string& name) {
  const size_t start = query.find(name + "=");
  if (start == std::string::npos) return {};
  const size_t valueStart = start + name.size() + 1;
  return query.substr(valueStart, query.find('&', valueStart) - valueStart);
}

}  // namespace

JellyfinTestBed::JellyfinTestBed(long stalledTransferSeconds)
    : m_userFolder(NewUserFolder()), m_host(TestHostConfig(m_userFolder, stalledTransferSeconds)) {
  std::string error;
  EXPECT_TRUE(Host().Strings().LoadFile(TIVRA_PVR_LANGUAGE_FILE, error)) << error;
  m_server.State().SetServerName("Living Room Jellyfin");
  m_server.State().AddUser(kAdminName, kAdminPassword, true);
  m_server.State().AddUser(kUserName, kUserPassword, false);
  EXPECT_TRUE(m_server.Start());
  Host().Settings().Set("jellyfinServerAddress", m_server.BaseUrl());
  Host().Settings().Set("deviceId", std::string(kDeviceId));
}

JellyfinTestBed::~JellyfinTestBed() {
  std::error_code error;
  std::filesystem::remove_all(m_userFolder, error);
}

std::shared_ptr<InstanceSettings> JellyfinTestBed::MakeSettings() { return std::make_shared<InstanceSettings>(); }

std::string JellyfinTestBed::UserId(const std::string& userName) {
  return m_server.State().FindUserByName(userName).value().id;
}

std::string JellyfinTestBed::StoreLogin(const std::string& userName) {
  const fakejellyfin::Session session =
      m_server.State().IssueToken(UserId(userName), {"Tivra PVR", "Mivu", kDeviceId, "23.0.0"});
  Host().Settings().Set("jellyfinAccessToken", session.token);
  Host().Settings().Set("jellyfinUserId", session.userId);
  Host().Settings().Set("isLoggedIn", true);
  return session.token;
}

void JellyfinTestBed::UsePlaylist(const std::string& text) {
  const std::string path = m_userFolder + "reference.m3u";
  std::ofstream(path) << text;
  Host().Settings().Set("referencePlaylistEnabled", true);
  Host().Settings().Set("referencePlaylistPathType", 0);
  Host().Settings().Set("referencePlaylistPath", path);
}

size_t JellyfinTestBed::CountRequests(const std::string& method, const std::string& path) {
  return m_server.Requests().Matching(method, path).size();
}

void JellyfinTestBed::AwaitRequests(const std::string& method, const std::string& path, size_t count) {
  for (int i = 0; i < 30000 && CountRequests(method, path) < count; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GE(CountRequests(method, path), count) << method << " " << path;
}

bool JellyfinTestBed::Logged(ADDON_LOG level, const std::string& fragment) {
  return Host().Log().Contains(level, fragment);
}

std::string JellyfinTestBed::ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

Json::Value JellyfinTestBed::ParseJson(const std::string& text) {
  Json::Value value;
  std::string errors;
  EXPECT_TRUE(ParseJsonText(text, value, errors)) << errors << ": " << text;
  return value;
}

std::vector<std::string> JellyfinTestBed::NotificationMessages() {
  std::vector<std::string> messages;
  for (const auto& notification : Host().Notifications().All()) messages.push_back(notification.message);
  return messages;
}

// Whatever reached the server as a credential: header tokens, query keys
// and secrets, login passwords, tokens the add-on stored, plus what the
// server handed out.
std::vector<std::string> JellyfinTestBed::SecretsSeen() {
  std::vector<std::string> secrets = {kAdminPassword, kUserPassword};
  for (const fakejellyfin::LoggedRequest& request : m_server.Requests().All()) {
    if (auto fields = fakejellyfin::ParseAuthorizationHeader(request.Header("Authorization")))
      secrets.push_back((*fields)["Token"]);
    for (const char* name : {"secret", "api_key", "ApiKey"}) secrets.push_back(QueryValue(request.rawQuery, name));
    for (const char* member : {"\"Pw\":\"", "\"Secret\":\""}) {
      const size_t start = request.body.find(member);
      if (start == std::string::npos) continue;
      const size_t valueStart = start + std::char_traits<char>::length(member);
      secrets.push_back(request.body.substr(valueStart, request.body.find('"', valueStart) - valueStart));
    }
  }
  for (const auto& write : Host().Settings().Writes())
    if (write.name == "jellyfinAccessToken") secrets.push_back(write.value);
  for (const auto& session : m_server.State().Sessions()) secrets.push_back(session.token);
  for (const auto& request : m_server.State().QuickConnectRequests()) secrets.push_back(request.secret);
  std::erase_if(secrets, [](const std::string& secret) { return secret.size() < 6; });
  return secrets;
}

void JellyfinTestBed::TearDown() {
  const std::vector<std::string> secrets = SecretsSeen();
  for (const auto& line : Host().Log().Lines())
    for (const std::string& secret : secrets)
      EXPECT_EQ(line.text.find(secret), std::string::npos) << "a secret in the log: " << line.text;
  for (const std::string& message : NotificationMessages())
    for (const std::string& secret : secrets)
      EXPECT_EQ(message.find(secret), std::string::npos) << "a secret in a notification: " << message;
}

}  // namespace tunora::jellyfin::testing
