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

// The user name and password before the host, as the add-on's log shows
// them.
std::string RedactUserInfo(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) {
    return url;
  }
  const size_t hostStart = scheme + 3;
  const size_t authorityEnd = std::min(url.find_first_of("/?#|", hostStart), url.size());
  const size_t at = url.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
  if (at == std::string::npos || at < hostStart) {
    return url;
  }
  return url.substr(0, hostStart) + "USERNAME:PASSWORD" + url.substr(at);
}

}  // namespace

std::string RedactSecrets(const std::string& address) {
  const std::string url = RedactUserInfo(address);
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

}  // namespace mivu::host
