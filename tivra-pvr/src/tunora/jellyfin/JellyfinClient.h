#pragma once

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tunora/InstanceSettings.h"
#include "tunora/utilities/Clock.h"

namespace tunora::jellyfin {

// The add-on's one HTTP/JSON client of the Jellyfin server. Every request
// goes through a host HTTP handle of its own, carries the "MediaBrowser"
// authorization header and reads at most 32 MiB of answer.
//
// Requests may run on several threads at once. The token, user id and
// Quick Connect secret change only through the login operations, which run
// only on a client made for that one login; a client shared between threads
// is never changed after construction. A null JSON value means that no
// usable answer arrived.
class JellyfinClient {
 public:
  // The largest answer read; one byte more and the answer is refused.
  static constexpr size_t kMaxAnswerBytes = 32u * 1024u * 1024u;

  // Copies the stored access token and user id. `clock` times the waits
  // between token checks.
  explicit JellyfinClient(std::shared_ptr<InstanceSettings> settings,
                          std::shared_ptr<utilities::Clock> clock = utilities::SystemClock());

  JellyfinClient(const JellyfinClient&) = delete;
  JellyfinClient& operator=(const JellyfinClient&) = delete;

  // --- requests (JellyfinClient.cpp) ---

  // The "Authorization" header's value.
  std::string BuildAuthHeader() const;
  // One request: a POST when `body` is not empty, else a GET. `ok`, when
  // given, tells whether the host opened the request (any status of 400 or
  // above fails the open) and the whole answer arrived within the size limit.
  Json::Value DoRequest(const std::string& url, const std::string& body, bool* ok = nullptr);
  // The same into `answer`, which keeps what it held until the answer has
  // arrived: the caller's last tree is released just before the new one is
  // parsed (see LoadEpg), and on failure.
  void DoRequest(const std::string& url, const std::string& body, bool* ok, Json::Value& answer);
  // Paths start with '/' and carry their own query; nothing is encoded.
  std::string BuildUrl(const std::string& path) const;
  Json::Value SendGet(const std::string& path);
  void SendGet(const std::string& path, Json::Value& answer);
  Json::Value SendPost(const std::string& path, const std::string& body);
  bool SendPostExpectSuccess(const std::string& path, const std::string& body);
  // A DELETE whose answer is not read; true when the host opened it.
  bool SendDelete(const std::string& path);
  // RFC 4648 Base64, standard alphabet, padded, no line breaks.
  static std::string Base64Encode(const std::string& data);
  // The server address as scheme://host:port, taken afresh on every call,
  // without any user name or password the address carried.
  std::string GetBaseUrl() const;
  std::string BuildImageUrl(const std::string& itemId, const std::string& imageTag) const;
  // The same on a base URL taken once, for a list of items.
  static std::string BuildImageUrl(std::string_view baseUrl, std::string_view itemId, std::string_view imageTag);

  // --- login and server facts (JellyfinClientLogin.cpp) ---

  // Checks the stored token up to 4 times, 2 seconds apart; false at once
  // when no token or user id is stored. Keeps the token either way.
  bool Authenticate();
  bool AuthenticateByPassword(const std::string& userName, const std::string& password);
  // Takes token, user id and display name from a login answer into this
  // client and the settings; false, taking nothing, when the answer lacks a
  // non-empty token or user id.
  bool SetAuthFromResponse(const Json::Value& answer);
  // True unless the server plainly says Quick Connect is off.
  bool IsQuickConnectEnabled();
  // Starts a Quick Connect login; `code` is what the user approves.
  bool StartQuickConnect(std::string& code);
  // One poll; true once approved and exchanged for a token.
  bool CheckQuickConnect(std::string& userId, std::string& accessToken);
  // Asks the server to revoke this client's token; nothing without one.
  void Logout();
  bool FetchServerInfo(std::string& serverName);
  // The recordings library's first folder, in bytes.
  bool GetStorageInfo(uint64_t& totalBytes, uint64_t& usedBytes);

  // The token this client sends; never to be logged or shown.
  const std::string& GetAccessToken() const { return m_accessToken; }
  const std::string& GetUserId() const { return m_userId; }

 private:
  // DoRequest's steps; false when `answer` holds no usable answer.
  bool FetchJson(const std::string& url, const std::string& body, bool* ok, Json::Value& answer);
  bool AuthenticateInternal();
  bool ValidateToken();
  bool GetStorageInfoInternal(uint64_t& totalBytes, uint64_t& usedBytes);

  std::shared_ptr<InstanceSettings> m_settings;
  std::shared_ptr<utilities::Clock> m_clock;
  std::string m_accessToken;
  std::string m_userId;
  std::string m_quickConnectSecret;
};

}  // namespace tunora::jellyfin
