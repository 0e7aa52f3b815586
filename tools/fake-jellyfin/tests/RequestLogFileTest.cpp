/*
 * Checks the one-line JSON text that DescribeRequest makes of a logged request. Each case pairs a
 * request with the exact line expected, and a second check searches that line for the secret
 * values used as input.
 */
#include <gtest/gtest.h>

#include <string>

#include "fakejellyfin/RequestLogFile.h"

namespace fakejellyfin {
namespace {

// Builds a logged request with a fixed status and an authorization header. The expected lines
// contain no headers, so the header's token must not turn up in them.
LoggedRequest Request(const std::string& method, const std::string& path, const std::string& query,
                      const std::string& body) {
  LoggedRequest request;
  request.method = method;
  request.path = path;
  request.rawQuery = query;
  request.body = body;
  request.headers = {{"Authorization", R"(MediaBrowser Client="c", Token="header-t0ken")"}};
  request.status = 200;
  return request;
}

// Object members come out in alphabetical order, so Pw precedes Username. Query names are compared
// decoded and without regard to case, yet written back as they came: api%5Fkey stays encoded while
// its value is hidden. A body that is not JSON is replaced by its length.
TEST(RequestLogFileTest, ALineDescribesTheRequestWithoutItsCredentials) {
  const struct {
    LoggedRequest request;
    std::string line;
  } cases[] = {
      {Request("POST", "/Users/AuthenticateByName", "", R"({"Username":"demo","Pw":"pa55-word"})"),
       R"({"body":{"Pw":"REDACTED","Username":"demo"},"method":"POST","path":"/Users/AuthenticateByName","query":"","status":200})"},
      {Request("POST", "/Users/AuthenticateWithQuickConnect", "", R"({"Secret":"qc-s3cret"})"),
       R"({"body":{"Secret":"REDACTED"},"method":"POST","path":"/Users/AuthenticateWithQuickConnect","query":"","status":200})"},
      {Request("GET", "/Items", "ApiKey=k3y-1&Limit=5&api%5Fkey=k3y-2&TOKEN=k3y-3&secret=k3y-4&name=x", ""),
       R"({"body":null,"method":"GET","path":"/Items","query":"ApiKey=REDACTED&Limit=5&api%5Fkey=REDACTED&TOKEN=REDACTED&secret=REDACTED&name=x","status":200})"},
      // The names every shown location hides, written as a server reads them.
      {Request("GET", "/Items", "pass%77ord=k3y-6&token[]=k3y-7&Session=k3y-8&Limit=5", ""),
       R"({"body":null,"method":"GET","path":"/Items","query":"pass%77ord=REDACTED&token[]=REDACTED&Session=REDACTED&Limit=5","status":200})"},
      {Request("POST", "/LiveTv/Timers", "", R"({"Name":"News","Nested":[{"AccessToken":"k3y-5"}]})"),
       R"({"body":{"Name":"News","Nested":[{"AccessToken":"REDACTED"}]},"method":"POST","path":"/LiveTv/Timers","query":"","status":200})"},
      {Request("POST", "/Sessions/Logout", "", "Pw=pa55-word"),
       R"x({"body":"(not JSON, 12 bytes)","method":"POST","path":"/Sessions/Logout","query":"","status":200})x"},
  };
  for (const auto& c : cases) {
    const std::string line = DescribeRequest(c.request);
    EXPECT_EQ(line, c.line);
    // The short "k3y" matches all the numbered keys, k3y-1 to k3y-8.
    for (const char* secret : {"pa55-word", "qc-s3cret", "k3y", "header-t0ken"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace fakejellyfin
