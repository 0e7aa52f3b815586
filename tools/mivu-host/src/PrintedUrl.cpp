/*
 * Prepares an address for printing by replacing the user part first and then the values of query
 * parameters whose names are on a fixed list. The rest of the address, including a header suffix
 * or fragment, is copied as it stands.
 */
#include "mivuhost/PrintedUrl.h"

#include <mivu/tools/UrlUserPart.h>

#include <algorithm>

#include "TextCase.h"

namespace mivu::host {

namespace {

// The name is compared in lower case and as a whole, so "Api_Key" matches but "my_token" does not.
bool IsSecretParameter(const std::string& name) {
  const std::string lower = LowerCase(name);
  return lower == "api_key" || lower == "apikey" || lower == "token" || lower == "secret" ||
         lower == "x-emby-token" || lower == "accesstoken";
}

// The user part, whatever it holds: it ends at the last '@'
// (mivu/tools/UrlUserPart.h).
std::string RedactUserInfo(const std::string& url) {
  tools::UrlUserPart userPart;
  if (!tools::FindUrlUserPart(url, userPart)) {
    return url;
  }
  return url.substr(0, userPart.begin) + "USERNAME:PASSWORD" + url.substr(userPart.end);
}

}  // namespace

std::string RedactSecrets(const std::string& address) {
  // This comes first because a user name or password may itself hold '?', '#' or '|', which would
  // mislead the searches below.
  const std::string url = RedactUserInfo(address);
  // The query ends at a header suffix or a fragment.
  const size_t end = std::min({url.find('|'), url.find('#'), url.size()});
  const size_t query = url.find('?');
  // npos is the largest size_t, so this covers an address without '?' as well as one whose '?'
  // comes after the '|' or '#'.
  if (query >= end) {
    return url;
  }
  std::string result = url.substr(0, query + 1);
  size_t start = query + 1;
  while (true) {
    const size_t ampersand = std::min(url.find('&', start), end);
    const std::string parameter = url.substr(start, ampersand - start);
    const size_t equals = parameter.find('=');
    // A parameter without '=' has no value to hide and is copied. "?token=abc&x=1|h" becomes
    // "?token=REDACTED&x=1|h".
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
