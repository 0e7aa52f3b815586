/*
 * Writes each request as one line of JSON in which the values of secret query parameters and body
 * members are replaced. DescribeRequest builds the line and Write appends it to the file that Open
 * has to have opened first. Headers are not part of the line.
 */
#include "fakejellyfin/RequestLogFile.h"

#include <mivu/tools/SecretNames.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "JsonFields.h"

namespace fakejellyfin {

namespace {

constexpr const char* kRedacted = "REDACTED";

// Whose values are credentials: the names every shown location hides
// (mivu/tools/SecretNames.h), the login's password member "Pw" among them.
using mivu::tools::IsSecretName;

// The raw query with the value of every secret parameter replaced; names
// are compared decoded, as the server reads them.
std::string RedactQuery(const std::string& query) {
  std::string redacted;
  size_t start = 0;
  while (start <= query.size()) {
    // Without a further '&', find gives npos, which min turns into the query's length, marking the
    // last pair.
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string_view pair(query.data() + start, end - start);
    const size_t equals = pair.find('=');
    if (equals != std::string_view::npos && IsSecretName(pair.substr(0, equals))) {
      // The name and its '=' stay as they were sent, so "a=1&Pw=x" becomes "a=1&Pw=REDACTED".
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

// Works in place and at any depth. A secret member is replaced whole, even when it holds an object
// or array; other members are searched further.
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
  // The text of a body that does not parse cannot be searched for secret names, so only its size
  // is logged.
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
  // Opening truncates, so lines from an earlier run are lost.
  m_file.open(path, std::ios::binary | std::ios::trunc);
  if (!m_file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void RequestLogFile::Write(const LoggedRequest& request) {
  // The line is built before locking, so threads wait for each other only while writing.
  const std::string line = DescribeRequest(request);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_file << line << '\n';
  m_file.flush();
}

}  // namespace fakejellyfin
