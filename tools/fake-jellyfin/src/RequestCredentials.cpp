/*
 * Extracts the client description and the access token from a request. The client fields come from
 * a single parsed authorization header, while the token may also come from other headers or the
 * query; whatever is missing ends up as an empty string, not as an error.
 */
#include "RequestCredentials.h"

#include "AsciiCase.h"
#include "fakejellyfin/AuthorizationHeader.h"

namespace fakejellyfin {

namespace {

std::string Field(const std::map<std::string, std::string>& fields, const char* name) {
  const auto found = fields.find(name);
  return found == fields.end() ? std::string() : found->second;
}

std::string FirstNonEmpty(std::initializer_list<std::string> candidates) {
  for (const std::string& candidate : candidates)
    if (!candidate.empty()) return candidate;
  return {};
}

std::string QueryValue(const httplib::Request& request, const std::string& name) {
  const std::vector<std::string> values = QueryValues(request.params, name);
  return values.empty() ? std::string() : values.front();
}

}  // namespace

Credentials ReadCredentials(const httplib::Request& request) {
  std::map<std::string, std::string> fields;
  for (const char* header : {"Authorization", "X-Emby-Authorization"}) {
    if (!request.has_header(header)) continue;
    // A header that is present but does not parse is passed over, so the second one still gets its
    // turn. Once one parses, the search stops and fields of both are never mixed.
    if (auto parsed = ParseAuthorizationHeader(request.get_header_value(header))) {
      fields = std::move(*parsed);
      break;
    }
  }
  Credentials credentials;
  credentials.client = {Field(fields, "Client"), Field(fields, "Device"), Field(fields, "DeviceId"),
                        Field(fields, "Version")};
  // The order is the precedence, and empty values do not count: an empty "Token" field falls
  // through to the next source.
  credentials.token = FirstNonEmpty({Field(fields, "Token"), request.get_header_value("X-Emby-Token"),
                                     request.get_header_value("X-MediaBrowser-Token"),
                                     QueryValue(request, "ApiKey"), QueryValue(request, "api_key")});
  return credentials;
}

}  // namespace fakejellyfin
