// JellyfinClient: login, token check, Quick Connect, logout, server facts.
#include <exception>
#include <limits>

#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/JsonText.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/Sleeper.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin {

namespace {

using utilities::Logger;
using utilities::LogLevel;
using utilities::WebUtils;

// Four checks have three pauses between them, so a failing login check waits 6 seconds on top of
// the time its requests take.
constexpr int kTokenCheckAttempts = 4;
constexpr std::chrono::seconds kTokenCheckPause{2};

}  // namespace

// Turns an exception from the check into a plain false, so callers have one kind of failure to
// handle.
bool JellyfinClient::Authenticate() {
  try {
    return AuthenticateInternal();
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception validating token: %s", "Authenticate", e.what());
    return false;
  }
}

bool JellyfinClient::AuthenticateInternal() {
  // Checked before the loop, since without credentials every attempt would fail and the pauses
  // would be spent for nothing.
  if (m_accessToken.empty() || m_userId.empty()) return false;
  utilities::Sleeper sleeper(m_clock);
  for (int attempt = 1; attempt <= kTokenCheckAttempts; ++attempt) {
    if (ValidateToken()) {
      Logger::Log(LogLevel::LEVEL_INFO, "%s - Existing token is valid for user %s", "AuthenticateInternal",
                  m_userId.c_str());
      return true;
    }
    // No pause after the last attempt, as nothing follows it.
    if (attempt < kTokenCheckAttempts) sleeper.SleepFor(kTokenCheckPause);
  }
  // A rejected token and an unreachable server both arrive here as a null answer. As they cannot
  // be told apart, the credentials stay in place and a later call can succeed with them.
  Logger::Log(LogLevel::LEVEL_WARNING,
              "%s - Could not validate stored token after %d attempts (server not ready or token expired); keeping "
              "credentials for retry",
              "AuthenticateInternal", kTokenCheckAttempts);
  return false;
}

// The user id goes into the path encoded, so a stored id cannot reach
// another endpoint of the server.
bool JellyfinClient::ValidateToken() {
  if (m_accessToken.empty() || m_userId.empty()) return false;
  const Json::Value answer = SendGet("/Users/" + WebUtils::UrlEncode(m_userId));
  // isObject comes first because isMember throws on a JSON value that is neither an object nor
  // null, such as an array. The presence of "Id" is enough; its value is not compared with the
  // stored id.
  return answer.isObject() && answer.isMember("Id");
}

bool JellyfinClient::AuthenticateByPassword(const std::string& userName, const std::string& password) {
  Json::Value body;
  body["Username"] = userName;
  body["Pw"] = password;
  // The JSON writer escapes quotes and backslashes in the name and password. A failed request
  // gives null, which SetAuthFromResponse refuses, so it needs no check of its own here.
  const Json::Value answer = SendPost("/Users/AuthenticateByName", WriteCompactJson(body));
  if (!SetAuthFromResponse(answer)) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Authentication failed for user '%s'", "AuthenticateByPassword",
                userName.c_str());
    return false;
  }
  return true;
}

// Without a token and a user id of its own, an answer is no login: taking
// it would report success and fail at the next request.
bool JellyfinClient::SetAuthFromResponse(const Json::Value& answer) {
  // Looking up a key in a value that is not an object throws, so such an answer is replaced by the
  // shared null value. It fails the isString tests below like a missing key does.
  const Json::Value& token = answer.isObject() ? answer["AccessToken"] : Json::Value::nullSingleton();
  const Json::Value& user = answer.isObject() ? answer["User"] : Json::Value::nullSingleton();
  const Json::Value& userId = user.isObject() ? user["Id"] : Json::Value::nullSingleton();
  if (!token.isString() || token.asString().empty() || !userId.isString() || userId.asString().empty()) {
    // A null answer adds no message here: request and parse failures are already logged by
    // FetchJson.
    if (!answer.isNull())
      Logger::Log(LogLevel::LEVEL_ERROR, "%s - Login answer without an access token or user id",
                  "SetAuthFromResponse");
    return false;
  }
  // Nothing is stored until both values have passed, so a bad answer leaves the earlier login
  // whole in this client and in the settings.
  m_accessToken = token.asString();
  m_userId = userId.asString();
  // The name is optional. `user` is known to be an object here, since its "Id" was just read as a
  // string.
  if (user["Name"].isString()) m_settings->SetJellyfinDisplayUsername(user["Name"].asString());
  m_settings->SetJellyfinAccessToken(m_accessToken);
  m_settings->SetJellyfinUserId(m_userId);
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Authenticated, userId: %s", "SetAuthFromResponse", m_userId.c_str());
  return true;
}

bool JellyfinClient::IsQuickConnectEnabled() {
  const Json::Value answer = SendGet("/QuickConnect/Enabled");
  // A failed request gives null, which is not a boolean, and so counts as enabled; an explicit
  // false from the server is what turns the offer off.
  if (!answer.isBool()) {
    Logger::Log(LogLevel::LEVEL_INFO, "%s - Quick Connect availability unknown; offering it anyway",
                "IsQuickConnectEnabled");
    return true;
  }
  return answer.asBool();
}

bool JellyfinClient::StartQuickConnect(std::string& code) {
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Initiating Quick Connect", "StartQuickConnect");
  // The "{}" carries no data but makes the request a POST.
  const Json::Value answer = SendPost("/QuickConnect/Initiate", "{}");
  if (answer.isNull() || !answer.isMember("Code") || !answer.isMember("Secret")) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Quick Connect initiation failed", "StartQuickConnect");
    return false;
  }
  code = answer["Code"].asString();
  // The secret stays in this object and the caller gets just the code, so the polls must run on
  // the same client that started the login.
  m_quickConnectSecret = answer["Secret"].asString();
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Quick Connect code: %s", "StartQuickConnect", code.c_str());
  return true;
}

// Meant to be called repeatedly. False covers both "not yet approved" and failure, and the two
// output texts are written on success alone.
bool JellyfinClient::CheckQuickConnect(std::string& userId, std::string& accessToken) {
  // Empty before StartQuickConnect has succeeded and again after an exchange, so such calls send
  // nothing.
  if (m_quickConnectSecret.empty()) return false;
  const Json::Value poll = SendGet("/QuickConnect/Connect?secret=" + WebUtils::UrlEncode(m_quickConnectSecret));
  // The secret is kept on this path, so the next poll asks about the same login.
  if (poll.isNull() || !poll.get("Authenticated", false).asBool()) return false;

  Logger::Log(LogLevel::LEVEL_INFO, "%s - Quick Connect authorized, exchanging for access token", "CheckQuickConnect");
  Json::Value body;
  body["Secret"] = m_quickConnectSecret;
  const Json::Value answer = SendPost("/Users/AuthenticateWithQuickConnect", WriteCompactJson(body));
  // Cleared whatever the exchange brought, but after the body has taken its copy. If the exchange
  // failed, later polls return false at once until StartQuickConnect runs again.
  m_quickConnectSecret.clear();
  if (!SetAuthFromResponse(answer)) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Quick Connect authorized but token exchange failed", "CheckQuickConnect");
    return false;
  }
  userId = m_userId;
  accessToken = m_accessToken;
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Quick Connect authenticated, userId: %s", "CheckQuickConnect",
              m_userId.c_str());
  return true;
}

// The answer is ignored, and the token stays in this client and in the settings; removing it there
// is left to the caller.
void JellyfinClient::Logout() {
  if (m_accessToken.empty()) return;
  SendPost("/Sessions/Logout", "{}");
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Requested server-side token revocation", "Logout");
}

bool JellyfinClient::FetchServerInfo(std::string& serverName) {
  const Json::Value answer = SendGet("/System/Info/Public");
  // On failure `serverName` keeps what the caller put in it.
  if (answer.isNull() || !answer.isMember("ServerName")) return false;
  serverName = answer["ServerName"].asString();
  return true;
}

// JSON of an unexpected shape can throw during the conversions inside; the catch turns that into
// false.
bool JellyfinClient::GetStorageInfo(uint64_t& totalBytes, uint64_t& usedBytes) {
  try {
    return GetStorageInfoInternal(totalBytes, usedBytes);
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception parsing storage info: %s", "GetStorageInfo", e.what());
    return false;
  }
}

bool JellyfinClient::GetStorageInfoInternal(uint64_t& totalBytes, uint64_t& usedBytes) {
  const Json::Value answer = SendGet("/System/Info/Storage");
  if (answer.isNull() || !answer.isMember("Libraries")) return false;
  // From here on the outputs are zero even when the result is false; before this point they are
  // untouched.
  totalBytes = 0;
  usedBytes = 0;
  for (const Json::Value& library : answer["Libraries"]) {
    // The comparison is exact, including case, and a library without a name is passed over. The
    // first match decides: if it has no folders, later libraries are not tried.
    if (library.get("Name", "").asString() != "Recordings") continue;
    const Json::Value& folders = library["Folders"];
    if (!library.isMember("Folders") || folders.empty()) return false;
    const Json::Value& folder = folders[0];
    // A size that is missing, negative or fractional counts as 0, so the other figure can still be
    // reported.
    const uint64_t free = folder["FreeSpace"].isUInt64() ? folder["FreeSpace"].asUInt64() : 0;
    const uint64_t used = folder["UsedSpace"].isUInt64() ? folder["UsedSpace"].asUInt64() : 0;
    // No real disk holds 2^64 bytes; a sum that wraps would show less space than is used.
    if (free > std::numeric_limits<uint64_t>::max() - used) {
      Logger::Log(LogLevel::LEVEL_ERROR, "%s - Storage sizes out of range", "GetStorageInfo");
      return false;
    }
    // The total is derived, not read: 300 free and 700 used give 1000. The check above made sure
    // that this sum fits.
    totalBytes = free + used;
    usedBytes = used;
    return true;
  }
  return false;
}

}  // namespace tunora::jellyfin
