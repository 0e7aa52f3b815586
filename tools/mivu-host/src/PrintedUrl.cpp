#include "mivuhost/PrintedUrl.h"

#include <algorithm>

#include "TextCase.h"

namespace mivu::host {

namespace {

bool IsSecretParameter(const std::string& name) {
  const std::string lower = LowerCase(name);
  return lower == "api_key" || lower == "apikey" || lower == "token" || lower == "secret" ||
         lower == "x-emby-token" || lower == "accesstoken";
}

// "user:password@" of the authority becomes "REDACTED@".
std::string RedactUserInfo(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) {
    return url;
  }
  const size_t start = scheme + 3;
  const size_t end = std::min(url.find_first_of("/?#|", start), url.size());
  const size_t at = url.rfind('@', end - 1);
  if (at == std::string::npos || at < start || end == start) {
    return url;
  }
  return url.substr(0, start) + "REDACTED" + url.substr(at);
}

std::string RedactQuery(const std::string& url) {
  // The query ends at a header suffix or a fragment.
  const size_t end = std::min({url.find('|'), url.find('#'), url.size()});
  const size_t query = url.find('?');
  if (query >= end) {
    return url;
  }
  std::string result = url.substr(0, query + 1);
  size_t start = query + 1;
  while (true) {
    const size_t ampersand = std::min(url.find('&', start), end);
    const std::string parameter = url.substr(start, ampersand - start);
    const size_t equals = parameter.find('=');
    if (equals != std::string::npos && IsSecretParameter(parameter.substr(0, equals))) {
      result += parameter.substr(0, equals + 1) + "REDACTED";
    } else {
      result += parameter;
    }
    if (ampersand == end) {
      break;
    }
    result += '&';
    start = ampersand + 1;
  }
  return result + url.substr(end);
}

}  // namespace

std::string RedactSecrets(const std::string& url) { return RedactQuery(RedactUserInfo(url)); }

}  // namespace mivu::host
