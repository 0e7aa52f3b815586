#pragma once

#include <json/value.h>

#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fakejellyfin/LiveTvGuide.h"
#include "fakejellyfin/PlaybackState.h"
#include "fakejellyfin/LiveTvRecordings.h"

namespace fakejellyfin {

struct User {
  std::string id;  // 32 lower-case hex digits, as the server writes user ids
  std::string name;
  std::string password;
  bool isAdministrator = false;
};

// What a client says about itself in its authorization header.
struct ClientInfo {
  std::string client;
  std::string device;
  std::string deviceId;
  std::string version;
};

// One access token and what it is bound to.
struct Session {
  std::string token;
  std::string userId;
  ClientInfo client;
};

struct QuickConnectRequest {
  std::string secret;
  std::string code;
  ClientInfo client;
  bool authenticated = false;
  std::string userId;  // the user who approved it
  int polls = 0;
};

// Everything the fake server remembers: users, tokens, Quick Connect
// requests and the facts it reports about itself. Thread-safe; every
// accessor returns copies.
class ServerState {
 public:
  ServerState();

  void SetServerName(const std::string& name);
  std::string ServerName() const;
  std::string ServerId() const;
  // The server's clock, seconds since the epoch: the system's, unless a test
  // fixed it to the time its fixture needs.
  void SetNow(std::time_t now);
  std::time_t Now() const;
  // The storage answer's "Libraries" array as the real server shapes it.
  void SetLibraries(const Json::Value& libraries);
  Json::Value Libraries() const;

  // Returns the new user's id.
  std::string AddUser(const std::string& name, const std::string& password, bool isAdministrator);
  std::optional<User> FindUser(const std::string& id) const;
  std::optional<User> FindUserByName(const std::string& name) const;
  // The user whose name (case-insensitive, as the real server) and password match.
  std::optional<User> CheckPassword(const std::string& name, const std::string& password) const;

  // A new token for the user on that device; earlier tokens of the same
  // user and device id are revoked, as the real server does on a new login.
  // With device tokens kept, the token the device already holds instead.
  Session IssueToken(const std::string& userId, const ClientInfo& client);
  // Whether a new login of a user on a device is answered with the token it
  // already holds, as older servers and servers that speak the same API
  // do. Off at the start, as current Jellyfin servers are.
  void SetKeepDeviceTokens(bool keep);
  std::optional<Session> FindSession(const std::string& token) const;
  bool RevokeToken(const std::string& token);
  std::vector<Session> Sessions() const;

  void SetQuickConnectEnabled(bool enabled);
  bool IsQuickConnectEnabled() const;
  // From then on each pending request is approved for `userId` at its
  // `polls`-th poll (0: only ApproveQuickConnect approves).
  void SetQuickConnectAutoApproval(int polls, const std::string& userId);
  QuickConnectRequest InitiateQuickConnect(const ClientInfo& client);
  // Counts one poll; empty for an unknown secret.
  std::optional<QuickConnectRequest> PollQuickConnect(const std::string& secret);
  // Approves the pending request with this code; false when there is none.
  bool ApproveQuickConnect(const std::string& code, const std::string& userId);
  // The approving user of an approved request, which is used up; empty
  // when the secret is unknown or not approved yet.
  std::optional<std::string> RedeemQuickConnect(const std::string& secret);
  std::vector<QuickConnectRequest> QuickConnectRequests() const;

  // Live-TV channels and programmes; safe from any thread on its own.
  LiveTvGuide& Guide() { return m_guide; }
  const LiveTvGuide& Guide() const { return m_guide; }
  // PlaybackInfo scenarios and live streams; safe from any thread on its own.
  PlaybackState& Playback() { return m_playback; }
  const PlaybackState& Playback() const { return m_playback; }
  // Timers, series timers, recordings and users' item data; safe from any
  // thread on its own.
  LiveTvRecordings& Recordings() { return m_recordings; }
  const LiveTvRecordings& Recordings() const { return m_recordings; }

 private:
  std::string NewHexId(size_t digits);

  mutable std::mutex m_mutex;
  std::string m_serverName = "Fake Jellyfin";
  std::string m_serverId;
  std::optional<std::time_t> m_fixedNow;
  Json::Value m_libraries{Json::arrayValue};
  std::vector<User> m_users;
  std::map<std::string, Session> m_sessions;
  bool m_quickConnectEnabled = true;
  bool m_keepDeviceTokens = false;
  int m_autoApprovePolls = 0;
  std::string m_autoApproveUserId;
  std::vector<QuickConnectRequest> m_quickConnect;
  unsigned long long m_idCounter = 0;
  LiveTvGuide m_guide;
  PlaybackState m_playback;
  LiveTvRecordings m_recordings;
};

}  // namespace fakejellyfin
