/*
 * Finds the route for a method and path and shapes the JSON answers that route handlers share. Add
 * compiles each pattern once; Find tries the routes in the order they were added, and the first
 * match wins, so a broad pattern must come after a narrower one it overlaps. Find only returns the
 * route with its access level, and enforcing that level is left to the caller.
 */
#include "Router.h"

#include "AsciiCase.h"
#include "JsonFields.h"

namespace fakejellyfin {

// A real server's authentication and authorization refusals (401, 403)
// carry no body; its other errors a problem-details object whose "type"
// names the status's section of RFC 9110 (15.5.N for 4xx, 15.6.N for 5xx).
Answer Answer::Problem(int status, const std::string& title) {
  if (status == 401 || status == 403) return Empty(status);
  const bool serverError = status >= 500;
  // Status 404 gives 404 - 399 = 5 and so "15.5.5"; status 500 gives 500 - 499 = 1 and so
  // "15.6.1".
  const int section = serverError ? status - 499 : status - 399;
  Json::Value body;
  body["type"] = "https://tools.ietf.org/html/rfc9110#section-15." + std::string(serverError ? "6." : "5.") +
                 std::to_string(section);
  body["title"] = title;
  body["status"] = status;
  return Json(body, status);
}

// A repeated parameter gives its first value; an absent one looks the same as an empty one.
std::string Call::Query(const std::string& name) const {
  const std::vector<std::string> values = QueryAll(name);
  return values.empty() ? std::string() : values.front();
}

std::vector<std::string> Call::QueryAll(const std::string& name) const { return QueryValues(request.params, name); }

Json::Value Call::Body() const { return ParseJson(request.body); }

bool Call::HasClientInfo() const {
  return !client.client.empty() && !client.device.empty() && !client.deviceId.empty() && !client.version.empty();
}

void Router::Add(const std::string& method, const std::string& pattern, Access access, RouteHandler handler) {
  m_routes.push_back(Route{method, std::regex(pattern, std::regex::ECMAScript | std::regex::icase), access,
                           std::move(handler)});
}

const Route* Router::Find(const std::string& method, const std::string& path,
                          std::vector<std::string>& pathParts) const {
  for (const Route& route : m_routes) {
    std::smatch match;
    // The pattern must cover the whole path: "/Items/([^/]+)" takes "/Items/7" but not
    // "/Items/7/x". The method is compared with its case, the path without.
    if (route.method != method || !std::regex_match(path, match, route.pattern)) continue;
    pathParts.clear();
    // Group 0 is the whole path, so the captures that handlers read as pathParts start at 1.
    for (size_t i = 1; i < match.size(); ++i) pathParts.push_back(match[i].str());
    return &route;
  }
  return nullptr;
}

Json::Value UserJson(const User& user, const std::string& serverId) {
  Json::Value json;
  json["Name"] = user.name;
  json["ServerId"] = serverId;
  json["Id"] = user.id;
  // Only whether a password exists is told, not the password itself.
  json["HasPassword"] = !user.password.empty();
  json["HasConfiguredPassword"] = !user.password.empty();
  json["Policy"]["IsAdministrator"] = user.isAdministrator;
  json["Policy"]["IsDisabled"] = false;
  return json;
}

// The total is the caller's count, as it cannot be taken from items once they are moved;
// "StartIndex" is fixed at 0.
Json::Value QueryResultJson(Json::Value items, size_t total) {
  Json::Value json;
  json["Items"] = std::move(items);
  json["TotalRecordCount"] = static_cast<Json::UInt64>(total);
  json["StartIndex"] = 0;
  return json;
}

Json::Value AuthenticationResultJson(const User& user, const Session& session, const std::string& serverId) {
  Json::Value json;
  json["User"] = UserJson(user, serverId);
  Json::Value& info = json["SessionInfo"];
  info["UserId"] = user.id;
  info["UserName"] = user.name;
  info["Client"] = session.client.client;
  info["DeviceName"] = session.client.device;
  info["DeviceId"] = session.client.deviceId;
  info["ApplicationVersion"] = session.client.version;
  json["AccessToken"] = session.token;
  json["ServerId"] = serverId;
  return json;
}

}  // namespace fakejellyfin
