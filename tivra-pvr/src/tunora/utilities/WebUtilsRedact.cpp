// WebUtils::RedactUrl: what of a URL may reach a log line.
#include <mivu/tools/UrlUserPart.h>

#include <array>
#include <string_view>

#include "tunora/utilities/WebUtils.h"

namespace tunora::utilities {

namespace {

// Query and header-suffix parameters whose values are secrets.
constexpr std::array<std::string_view, 8> kSecretParameters = {
    "api_key", "apikey", "access_token", "token", "secret", "password", "pass", "x-emby-token",
};

constexpr std::string_view kRedacted = "REDACTED";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Length of "name=" when `text` starts with a secret parameter, else 0.
size_t SecretParameterLength(std::string_view text) {
  for (const std::string_view name : kSecretParameters) {
    if (StartsWithIgnoringCase(text, name) && text.size() > name.size() && text[name.size()] == '=')
      return name.size() + 1;
  }
  return 0;
}

// Replaces the user part ("user:password" or "user"), whatever the scheme
// and its letter case and whatever the user part holds.
std::string RedactUserInfo(const std::string& url) {
  mivu::tools::UrlUserPart userPart;
  if (!mivu::tools::FindUrlUserPart(url, userPart) || userPart.end == userPart.begin) return url;
  const std::string_view userInfo(url.data() + userPart.begin, userPart.end - userPart.begin);
  std::string result = url.substr(0, userPart.begin);
  result += userInfo.find(':') != std::string_view::npos ? "USERNAME:PASSWORD" : "USERNAME";
  result.append(url, userPart.end, std::string::npos);
  return result;
}

std::string RedactSecretParameters(const std::string& url) {
  std::string result;
  result.reserve(url.size());
  size_t i = 0;
  while (i < url.size()) {
    const char c = url[i];
    result += c;
    ++i;
    if (c != '?' && c != '&' && c != '|') continue;
    const size_t nameLength = SecretParameterLength(std::string_view(url).substr(i));
    if (nameLength == 0) continue;
    result.append(url, i, nameLength);
    result += kRedacted;
    i = url.find_first_of("&#", i + nameLength);
    if (i == std::string::npos) i = url.size();
  }
  return result;
}

}  // namespace

std::string WebUtils::RedactUrl(const std::string& url) { return RedactSecretParameters(RedactUserInfo(url)); }

}  // namespace tunora::utilities
