#pragma once

#include <httplib.h>

#include <string>

#include "fakejellyfin/ServerState.h"

namespace fakejellyfin {

struct Credentials {
  ClientInfo client;
  std::string token;  // empty when the request carries none
};

// Who a request says it comes from, looked up where the real server looks:
// the "Authorization" header, else "X-Emby-Authorization"; the token from
// its "Token" field, else the "X-Emby-Token" or "X-MediaBrowser-Token"
// header, else the query's "ApiKey" or "api_key".
Credentials ReadCredentials(const httplib::Request& request);

}  // namespace fakejellyfin
