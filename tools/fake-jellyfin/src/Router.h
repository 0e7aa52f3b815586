#pragma once

#include <httplib.h>
#include <json/value.h>

#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "fakejellyfin/ServerState.h"

namespace fakejellyfin {

// What a route answers: a status and a JSON body, the bytes of a file, or
// no body.
struct Answer {
  int status = 204;
  std::optional<Json::Value> json;
  // A file's bytes, served whole (200) or, for a "Range" request, as the
  // range (206 with "Content-Range"; 416 for a range outside the file).
  std::optional<std::string> file;
  std::string fileType;

  static Answer Json(Json::Value body, int status = 200) { return {status, std::move(body), std::nullopt, {}}; }
  static Answer Empty(int status = 204) { return {status, std::nullopt, std::nullopt, {}}; }
  static Answer File(std::string bytes, std::string type) { return {200, std::nullopt, std::move(bytes), std::move(type)}; }
  // The problem-details object the real server sends with its errors; none
  // for 401 and 403.
  static Answer Problem(int status, const std::string& title);
};

// Who may call a route: anyone, a holder of a valid token, or an
// administrator's token (401 without a valid token, 403 for other users).
enum class Access { PUBLIC, USER, ADMINISTRATOR };

// One request as a route sees it.
struct Call {
  const httplib::Request& request;
  std::vector<std::string> pathParts;  // the pattern's capture groups
  std::optional<Session> session;      // the caller's, when the token is valid
  ClientInfo client;                   // from the authorization header
  ServerState& state;

  // The first value of a query parameter; its name in any letter case.
  std::string Query(const std::string& name) const;
  std::vector<std::string> QueryAll(const std::string& name) const;
  // The body parsed as JSON; null when it is empty or not JSON.
  Json::Value Body() const;
  // Whether the header named the client, device, device id and version.
  bool HasClientInfo() const;
};

using RouteHandler = std::function<Answer(const Call&)>;

struct Route {
  std::string method;
  std::regex pattern;
  Access access;
  RouteHandler handler;
};

// The routes of the server, matched by method and whole path.
class Router {
 public:
  void Add(const std::string& method, const std::string& pattern, Access access, RouteHandler handler);
  // The first route that matches; its capture groups go to `pathParts`.
  const Route* Find(const std::string& method, const std::string& path, std::vector<std::string>& pathParts) const;

 private:
  std::vector<Route> m_routes;
};

// One registration function per area of the API (Routes*.cpp).
void AddSystemRoutes(Router& router);
void AddUserRoutes(Router& router);
void AddQuickConnectRoutes(Router& router);
void AddGuideRoutes(Router& router);
void AddPlaybackRoutes(Router& router);
void AddTimerRoutes(Router& router);
void AddRecordingRoutes(Router& router);
void AddUserDataRoutes(Router& router);

// The user record the real server returns for a user.
Json::Value UserJson(const User& user, const std::string& serverId);
// A list answer: {"Items": [...], "TotalRecordCount": total, "StartIndex": 0}.
Json::Value QueryResultJson(Json::Value items, size_t total);
// The user data record the real server returns for one user and item.
Json::Value UserItemDataJson(const UserItemData& data, const std::string& itemId);
// The answer of a successful login: user, session and new token.
Json::Value AuthenticationResultJson(const User& user, const Session& session, const std::string& serverId);

}  // namespace fakejellyfin
