#pragma once

#include <memory>

#include "tunora/InstanceSettings.h"
#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/SharedClient.h"
#include "tunora/utilities/Clock.h"

namespace tunora::jellyfin {

// The settings actions the user starts: test the connection, log in (Quick
// Connect or user name and password) and log out, plus storing the server's
// name after a login or connection. Every answer to the user is a
// notification that is always shown.
//
// The actions run on the host thread that delivers the setting change and
// block it (a Quick Connect login for up to about five minutes). The test
// and the logins each use a client of their own, so they never disturb the
// running connection's requests; a login takes effect at the next
// connection.
class JellyfinAuth {
 public:
  // `clock` times the waits of the token checks and of Quick Connect.
  explicit JellyfinAuth(std::shared_ptr<InstanceSettings> settings,
                        std::shared_ptr<utilities::Clock> clock = utilities::SystemClock());

  JellyfinAuth(const JellyfinAuth&) = delete;
  JellyfinAuth& operator=(const JellyfinAuth&) = delete;

  // The running connection's client (may be empty).
  void SetClient(std::shared_ptr<JellyfinClient> client);

  void TestConnection();
  void RunLogin();
  // Two keyboard dialogs, then a password login; false when cancelled or refused.
  bool LoginWithPassword();
  // The code in a progress dialog, polled every 3 seconds at most 100 times
  // until approved or cancelled (JellyfinQuickConnectLogin.cpp).
  bool LoginWithQuickConnect();
  // Revokes the stored token (and the running connection's, when it holds
  // another) and clears the stored login, whatever the server answered.
  void RunLogout();
  void FetchAndStoreServerName();

 private:
  // Answers the user and is true when there is no address or one that
  // cannot be used (the log line, of `action`, says why).
  bool RefusedServerAddress(const char* action) const;
  void TestConnectionInternal();
  void RunLoginInternal();
  void FetchAndStoreServerNameInternal();
  void RevokeTokens();
  std::shared_ptr<JellyfinClient> NewClient() const;
  // The running connection's client, else a new one.
  std::shared_ptr<JellyfinClient> CurrentClient();

  std::shared_ptr<InstanceSettings> m_settings;
  std::shared_ptr<utilities::Clock> m_clock;
  SharedClient m_client;
};

}  // namespace tunora::jellyfin
