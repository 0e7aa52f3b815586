/*
 * Carries out connection test, login and logout for the user and stores the outcome in the
 * instance settings. TestConnection and RunLogin wrap internal functions that may throw, turning
 * an exception into a log line and an error toast. Test, password login and token revocation work
 * with new clients made from the settings, while the name lookup prefers the running client handed
 * in through SetClient. Logout clears the stored login even if the server cannot be told.
 */
#include "tunora/jellyfin/JellyfinAuth.h"

#include <mivu/LocalizedStrings.h>
#include <mivu/gui/Keyboard.h>
#include <mivu/gui/Selection.h>

#include <exception>

#include "tunora/utilities/Logger.h"
#include "tunora/utilities/Toast.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin {

namespace {

using utilities::Logger;
using utilities::LogLevel;
using utilities::Toast;

// Ids of localized strings, passed to the dialogs and toasts instead of text.
constexpr uint32_t kPasswordChoice = 30706;
constexpr uint32_t kQuickConnectChoice = 30707;
constexpr uint32_t kLoginChoiceHeading = 30708;
constexpr uint32_t kUserNameHeading = 30709;
constexpr uint32_t kPasswordHeading = 30710;
constexpr uint32_t kLoggedIn = 30711;
constexpr uint32_t kLoggedOut = 30712;
constexpr uint32_t kLoginFailed = 30713;
constexpr uint32_t kNoServerAddress = 30714;
constexpr uint32_t kUnusableServerAddress = 30715;
constexpr uint32_t kTestFailed = 30836;
constexpr uint32_t kTestSucceeded = 30837;

}  // namespace

JellyfinAuth::JellyfinAuth(std::shared_ptr<InstanceSettings> settings, std::shared_ptr<utilities::Clock> clock)
    : m_settings(std::move(settings)), m_clock(std::move(clock)) {}

void JellyfinAuth::SetClient(std::shared_ptr<JellyfinClient> client) { m_client.Set(std::move(client)); }

std::shared_ptr<JellyfinClient> JellyfinAuth::NewClient() const {
  return std::make_shared<JellyfinClient>(m_settings, m_clock);
}

std::shared_ptr<JellyfinClient> JellyfinAuth::CurrentClient() {
  // A client made for lack of a running one is not stored, so the next call would make another.
  if (std::shared_ptr<JellyfinClient> running = m_client.Get()) return running;
  return NewClient();
}

void JellyfinAuth::TestConnection() {
  try {
    TestConnectionInternal();
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception during connection test: %s", "TestConnection", e.what());
    Toast::Reply::Error(kTestFailed);
  }
}

// True means stop: the user has already been told, so the caller returns without a message of its
// own. A missing address is only a warning; for an unusable one the reason goes to the log and the
// toast stays general.
bool JellyfinAuth::RefusedServerAddress(const char* action) const {
  if (m_settings->GetJellyfinServerAddress().empty()) {
    Toast::Reply::Warning(kNoServerAddress);
    return true;
  }
  const std::string problem = m_settings->GetJellyfinAddressProblem();
  if (problem.empty()) return false;
  Logger::Log(LogLevel::LEVEL_ERROR, "%s - The server address cannot be used: %s", action, problem.c_str());
  Toast::Reply::Error(kUnusableServerAddress);
  return true;
}

void JellyfinAuth::TestConnectionInternal() {
  // Reads the settings again so that the address check and the new client see their current
  // values.
  m_settings->ReadSettings();
  if (RefusedServerAddress("TestConnectionInternal")) return;
  if (NewClient()->Authenticate()) {
    Toast::Reply::Info(kTestSucceeded);
    Logger::Log(LogLevel::LEVEL_INFO, "%s - Test connection successful", "TestConnectionInternal");
  } else {
    Toast::Reply::Error(kTestFailed);
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Test connection failed", "TestConnectionInternal");
  }
}

void JellyfinAuth::RunLogin() {
  try {
    RunLoginInternal();
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception during login: %s", "RunLogin", e.what());
    Toast::Reply::Error(kLoginFailed);
  }
}

void JellyfinAuth::RunLoginInternal() {
  m_settings->ReadSettings();
  if (RefusedServerAddress("RunLoginInternal")) return;
  bool loggedIn = false;
  if (NewClient()->IsQuickConnectEnabled()) {
    const int choice = mivu::gui::dialogs::AskSelection(
        mivu::addon::GetLocalizedString(kLoginChoiceHeading),
        {mivu::addon::GetLocalizedString(kQuickConnectChoice), mivu::addon::GetLocalizedString(kPasswordChoice)}, -1,
        0);
    // The numbers follow the order of the list above: 0 is Quick Connect, 1 the password. Any
    // other answer, such as a cancelled dialog, leaves loggedIn false.
    if (choice == 0) {
      loggedIn = LoginWithQuickConnect();
    } else if (choice == 1) {
      loggedIn = LoginWithPassword();
    }
  } else {
    loggedIn = LoginWithPassword();
  }
  // No toast at this point: LoginWithPassword reports a refused login itself, and cancelling needs
  // no message.
  if (!loggedIn) return;

  // The login has already succeeded here. Caught on the spot, a failed name lookup is only logged;
  // passed on to RunLogin, it would be shown as a failed login and the logged-in flag would stay
  // unset.
  try {
    FetchAndStoreServerNameInternal();
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception fetching server info: %s", "FetchAndStoreServerName", e.what());
  }
  m_settings->SetIsLoggedIn(true);
  Toast::Reply::Info(kLoggedIn);
}

// Cancelling either dialog, or giving no user name, returns false silently; only a login the
// server did not accept shows an error.
bool JellyfinAuth::LoginWithPassword() {
  std::string userName;
  if (!mivu::gui::dialogs::AskKeyboardInput(userName, mivu::addon::GetLocalizedString(kUserNameHeading), false,
                                            false, 0) ||
      userName.empty())
    return false;
  std::string password;
  if (!mivu::gui::dialogs::AskKeyboardInput(password, mivu::addon::GetLocalizedString(kPasswordHeading), false, true,
                                            0))
    return false;
  const bool loggedIn = NewClient()->AuthenticateByPassword(userName, password);
  if (!loggedIn) Toast::Reply::Error(kLoginFailed);
  return loggedIn;
}

void JellyfinAuth::RunLogout() {
  // Revoking has to come before the clearing below, since it needs the stored token. An exception
  // is only logged, so the local logout goes through with the server out of reach.
  if (!m_settings->GetJellyfinAccessToken().empty()) {
    try {
      RevokeTokens();
    } catch (const std::exception& e) {
      Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception during server-side logout: %s", "RunLogout", e.what());
    }
  }
  m_settings->SetJellyfinAccessToken("");
  m_settings->SetJellyfinUserId("");
  m_settings->SetJellyfinServerName("");
  m_settings->SetJellyfinDisplayUsername("");
  m_settings->SetIsLoggedIn(false);
  Toast::Reply::Info(kLoggedOut);
  Logger::Log(LogLevel::LEVEL_INFO, "%s - User logged out", "RunLogout");
}

// The stored token is the one being cleared, so it is the one that must
// stop working; the running connection may still hold an older token from
// before a later login, and that one goes too.
void JellyfinAuth::RevokeTokens() {
  const std::shared_ptr<JellyfinClient> stored = NewClient();
  stored->Logout();
  const std::shared_ptr<JellyfinClient> running = m_client.Get();
  if (running && running->GetAccessToken() != stored->GetAccessToken()) running->Logout();
}

// A failure is logged without a toast. Login calls the internal form and does its own catching.
void JellyfinAuth::FetchAndStoreServerName() {
  try {
    FetchAndStoreServerNameInternal();
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception fetching server info: %s", "FetchAndStoreServerName", e.what());
  }
}

void JellyfinAuth::FetchAndStoreServerNameInternal() {
  const std::shared_ptr<JellyfinClient> client = CurrentClient();
  std::string serverName;
  // If the server gives no answer, the name stored earlier stays.
  if (client->FetchServerInfo(serverName)) m_settings->SetJellyfinServerName(serverName);

  const std::string userId = m_settings->GetJellyfinUserId();
  // The user is looked up only while the display name is missing and the id is known, which saves
  // a request on later calls. Logout empties the name, so the next login fetches it anew.
  if (!m_settings->GetJellyfinDisplayUsername().empty() || userId.empty()) return;
  const Json::Value user = client->SendGet("/Users/" + utilities::WebUtils::UrlEncode(userId));
  // A reply without a name stores nothing, so a later call tries again.
  if (!user.isNull() && user.isMember("Name")) m_settings->SetJellyfinDisplayUsername(user["Name"].asString());
}

}  // namespace tunora::jellyfin
