// "/System/...": reachability, public facts and storage.
#include "Router.h"

namespace fakejellyfin {

namespace {

constexpr const char* kProductName = "Jellyfin Server";
// "/System/Info/Storage" came with 10.11.0.
constexpr const char* kVersion = "10.11.0";

// The body is a JSON string, so the name is sent with its quotes.
Answer Ping(const Call&) { return Answer::Json(kProductName); }

Answer PublicInfo(const Call& call) {
  Json::Value info;
  info["LocalAddress"] = "http://" + call.request.get_header_value("Host");
  info["ServerName"] = call.state.ServerName();
  info["Version"] = kVersion;
  info["ProductName"] = kProductName;
  info["Id"] = call.state.ServerId();
  info["StartupWizardCompleted"] = true;
  return Answer::Json(info);
}

Answer StorageInfo(const Call& call) {
  Json::Value info;
  // The path is a fixed text and is not read from disk; the libraries are passed on just as
  // SetLibraries received them.
  info["ProgramDataFolder"]["Path"] = "/var/lib/jellyfin";
  info["Libraries"] = call.state.Libraries();
  return Answer::Json(info);
}

}  // namespace

// Ping and the public facts need no token, so a client can look for the server before it logs in.
void AddSystemRoutes(Router& router) {
  router.Add("GET", "/System/Ping", Access::PUBLIC, Ping);
  router.Add("POST", "/System/Ping", Access::PUBLIC, Ping);
  router.Add("GET", "/System/Info/Public", Access::PUBLIC, PublicInfo);
  router.Add("GET", "/System/Info/Storage", Access::ADMINISTRATOR, StorageInfo);
}

}  // namespace fakejellyfin
