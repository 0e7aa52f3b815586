/*
 * Keeps the server's clock, users, login sessions and Quick Connect requests in memory. One mutex
 * guards them, and the methods hand out copies, so a caller's result does not change under it. The
 * mutex is not recursive: a method that holds it must not call another that locks. A login runs
 * from CheckPassword to IssueToken, whose token FindSession later recognises until RevokeToken or
 * a newer login removes it. A Quick Connect request is initiated, polled, approved and then
 * redeemed for a user id.
 */
#include "fakejellyfin/ServerState.h"

#include <algorithm>
#include <random>

#include "AsciiCase.h"

namespace fakejellyfin {

// Needs no lock, as no other thread can know the object yet.
ServerState::ServerState() { m_serverId = NewHexId(32); }

// Random hex digits, so tokens and secrets of one run cannot be guessed
// from another's; the counter keeps two draws apart even so.
std::string ServerState::NewHexId(size_t digits) {
  // Takes no lock itself, since its callers below already hold the mutex; locking here would
  // deadlock them.
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  const unsigned long long counter = ++m_idCounter;
  for (size_t i = 0; i < digits; ++i) id += kHex[generator() % 16];
  // The counter's low 32 bits overwrite the last eight digits, lowest digit last: counter 26 (hex
  // 1a) makes the id end in "0000001a".
  for (size_t i = 0; i < 8 && i < digits; ++i) id[digits - 1 - i] = kHex[(counter >> (4 * i)) & 15];
  return id;
}

void ServerState::SetServerName(const std::string& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_serverName = name;
}

std::string ServerState::ServerName() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_serverName;
}

std::string ServerState::ServerId() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_serverId;
}

void ServerState::SetNow(std::time_t now) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_fixedNow = now;
}

std::time_t ServerState::Now() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A time given to SetNow stands still until the next SetNow; without one the system clock is
  // read.
  return m_fixedNow.value_or(std::time(nullptr));
}

void ServerState::SetLibraries(const Json::Value& libraries) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_libraries = libraries;
}

Json::Value ServerState::Libraries() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_libraries;
}

// A name already in use is not refused; FindUserByName then returns the user added first.
std::string ServerState::AddUser(const std::string& name, const std::string& password, bool isAdministrator) {
  std::lock_guard<std::mutex> lock(m_mutex);
  User user{NewHexId(32), name, password, isAdministrator};
  m_users.push_back(user);
  return user.id;
}

std::optional<User> ServerState::FindUser(const std::string& id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const User& user : m_users)
    if (user.id == id) return user;
  return std::nullopt;
}

std::optional<User> ServerState::FindUserByName(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const User& user : m_users)
    if (AsciiLower(user.name) == AsciiLower(name)) return user;
  return std::nullopt;
}

// Locks nothing itself because FindUserByName does. The name matches in any letter case, the
// password only exactly, and an unknown name gives the same empty result as a wrong password.
std::optional<User> ServerState::CheckPassword(const std::string& name, const std::string& password) const {
  const std::optional<User> user = FindUserByName(name);
  if (!user || user->password != password) return std::nullopt;
  return user;
}

Session ServerState::IssueToken(const std::string& userId, const ClientInfo& client) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The kept session is returned as it was stored, with the client details of the earlier login. A
  // first login on a device finds none and goes on to draw a token.
  if (m_keepDeviceTokens) {
    for (const auto& [token, session] : m_sessions)
      if (session.userId == userId && session.client.deviceId == client.deviceId) return session;
  }
  // Both user and device must match, so two users of one device keep a token each. This has to
  // come before the new session is stored, which would match too.
  std::erase_if(m_sessions, [&](const auto& entry) {
    return entry.second.userId == userId && entry.second.client.deviceId == client.deviceId;
  });
  Session session{NewHexId(32), userId, client};
  m_sessions[session.token] = session;
  return session;
}

std::optional<Session> ServerState::FindSession(const std::string& token) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_sessions.find(token);
  if (found == m_sessions.end()) return std::nullopt;
  return found->second;
}

// False for a token that is unknown or already revoked.
bool ServerState::RevokeToken(const std::string& token) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_sessions.erase(token) > 0;
}

std::vector<Session> ServerState::Sessions() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<Session> sessions;
  for (const auto& entry : m_sessions) sessions.push_back(entry.second);
  return sessions;
}

void ServerState::SetKeepDeviceTokens(bool keep) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_keepDeviceTokens = keep;
}

void ServerState::SetQuickConnectEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_quickConnectEnabled = enabled;
}

bool ServerState::IsQuickConnectEnabled() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_quickConnectEnabled;
}

// A count of 0 or less turns automatic approval off. The values are read at each poll, so they
// also apply to requests that are already waiting.
void ServerState::SetQuickConnectAutoApproval(int polls, const std::string& userId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_autoApprovePolls = polls;
  m_autoApproveUserId = userId;
}

QuickConnectRequest ServerState::InitiateQuickConnect(const ClientInfo& client) {
  std::lock_guard<std::mutex> lock(m_mutex);
  QuickConnectRequest request;
  request.secret = NewHexId(64);
  std::string code;
  // Each hex character becomes a decimal digit through its ASCII code: '0' (48) gives 8 and 'a'
  // (97) gives 7.
  for (const char c : NewHexId(6)) code += static_cast<char>('0' + (c % 10));
  request.code = code;
  request.client = client;
  m_quickConnect.push_back(request);
  return request;
}

std::optional<QuickConnectRequest> ServerState::PollQuickConnect(const std::string& secret) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (QuickConnectRequest& request : m_quickConnect) {
    if (request.secret != secret) continue;
    // Counted before the comparison, so with a limit of 3 the third poll itself approves the
    // request and reports it.
    ++request.polls;
    if (!request.authenticated && m_autoApprovePolls > 0 && request.polls >= m_autoApprovePolls) {
      request.authenticated = true;
      request.userId = m_autoApproveUserId;
    }
    return request;
  }
  return std::nullopt;
}

bool ServerState::ApproveQuickConnect(const std::string& code, const std::string& userId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (QuickConnectRequest& request : m_quickConnect) {
    // An approved request is passed over, so a second approval returns false and cannot change the
    // user.
    if (request.code != code || request.authenticated) continue;
    request.authenticated = true;
    request.userId = userId;
    return true;
  }
  return false;
}

std::optional<std::string> ServerState::RedeemQuickConnect(const std::string& secret) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A secret that is not yet approved is treated like an unknown one and its request stays in the
  // list.
  const auto found = std::find_if(m_quickConnect.begin(), m_quickConnect.end(), [&](const QuickConnectRequest& r) {
    return r.secret == secret && r.authenticated;
  });
  if (found == m_quickConnect.end()) return std::nullopt;
  // Copied before the erase, which invalidates `found`. With the request gone a secret can be
  // redeemed once, and later polls of it find nothing.
  const std::string userId = found->userId;
  m_quickConnect.erase(found);
  return userId;
}

std::vector<QuickConnectRequest> ServerState::QuickConnectRequests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_quickConnect;
}

}  // namespace fakejellyfin
