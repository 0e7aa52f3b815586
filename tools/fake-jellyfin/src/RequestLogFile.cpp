#include "fakejellyfin/RequestLogFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "AsciiCase.h"
#include "JsonFields.h"
#include "fakejellyfin/AuthorizationHeader.h"

namespace fakejellyfin {

namespace {

constexpr const char* kRedacted = "REDACTED";

// The names whose values are credentials, as the add-on's own log redaction
// knows them, plus the login's password member.
constexpr std::array<std::string_view, 10> kSecretNames = {
    "api_key", "apikey", "access_token", "accesstoken", "token", "secret", "password", "pass", "pw", "x-emby-token",
};

bool IsSecretName(const std::string& name) {
  return std::find(kSecretNames.begin(), kSecretNames.end(), AsciiLower(name)) != kSecretNames.end();
}

// The raw query with the value of every secret parameter replaced; names
// are compared form-decoded, as the server reads them.
std::string RedactQuery(const std::string& query) {
  std::string redacted;
  size_t start = 0;
  while (start <= query.size()) {
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string_view pair(query.data() + start, end - start);
    const size_t equals = pair.find('=');
    if (equals != std::string_view::npos && IsSecretName(FormDecode(pair.substr(0, equals)))) {
      redacted.append(pair.substr(0, equals + 1));
      redacted += kRedacted;
    } else {
      redacted.append(pair);
    }
    if (end == query.size()) break;
    redacted += '&';
    start = end + 1;
  }
  return redacted;
}

void RedactMembers(Json::Value& value) {
  if (value.isArray()) {
    for (Json::Value& element : value) RedactMembers(element);
    return;
  }
  if (!value.isObject()) return;
  for (const std::string& name : value.getMemberNames()) {
    if (IsSecretName(name))
      value[name] = kRedacted;
    else
      RedactMembers(value[name]);
  }
}

Json::Value DescribeBody(const std::string& body) {
  if (body.empty()) return Json::Value();
  Json::Value parsed;
  std::string error;
  if (!ParseJson(body, parsed, error)) return "(not JSON, " + std::to_string(body.size()) + " bytes)";
  RedactMembers(parsed);
  return parsed;
}

}  // namespace

std::string DescribeRequest(const LoggedRequest& request) {
  Json::Value line(Json::objectValue);
  line["method"] = request.method;
  line["path"] = request.path;
  line["query"] = RedactQuery(request.rawQuery);
  line["body"] = DescribeBody(request.body);
  line["status"] = request.status;
  return WriteJson(line);
}

bool RequestLogFile::Open(const std::string& path, std::string& error) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_file.open(path, std::ios::binary | std::ios::trunc);
  if (!m_file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void RequestLogFile::Write(const LoggedRequest& request) {
  const std::string line = DescribeRequest(request);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_file << line << '\n';
  m_file.flush();
}

}  // namespace fakejellyfin
