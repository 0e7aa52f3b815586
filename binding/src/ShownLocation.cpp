#include "mivu/tools/ShownLocation.h"

#include <algorithm>
#include <array>

#include "mivu/tools/ControlEscapes.h"
#include "mivu/tools/UrlUserPart.h"

namespace mivu::tools {

namespace {

// Names of query and header-suffix parameters whose values are secrets,
// lower-cased.
constexpr std::array<std::string_view, 9> kSecretNames = {
    "access_token", "accesstoken", "api_key", "apikey", "pass", "password", "secret", "token", "x-emby-token",
};

constexpr std::string_view kRedacted = "REDACTED";

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerPrefix[i]) return false;
  }
  return true;
}

// The length of "name=" when `text` starts with a secret name and '=',
// else 0.
size_t SecretNameLength(std::string_view text) {
  for (const std::string_view name : kSecretNames) {
    if (StartsWithIgnoringCase(text, name) && text.size() > name.size() && text[name.size()] == '=')
      return name.size() + 1;
  }
  return 0;
}

// `text` with the value of every secret parameter written as REDACTED;
// behind the first '|', in a header suffix, '#' and '|' end no value.
std::string WithoutSecretValues(std::string_view text) {
  const size_t headerSuffix = text.find('|');
  std::string shown;
  shown.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i++];
    shown += c;
    if (c != '?' && c != '&' && c != '#' && c != '|') continue;
    const size_t nameLength = SecretNameLength(text.substr(i));
    if (nameLength == 0) continue;
    shown.append(text.substr(i, nameLength));
    shown += kRedacted;
    const size_t value = i + nameLength;
    i = std::min(value <= headerSuffix ? text.find_first_of("&#|", value) : text.find('&', value), text.size());
  }
  return shown;
}

}  // namespace

std::string ShownLocation(std::string_view location) {
  const size_t schemeEnd = location.find("://");
  if (schemeEnd == std::string_view::npos) return EscapeControlCharacters(WithoutSecretValues(location));
  if (!UnusableUrlCharacters(location).empty())
    return EscapeControlCharacters(location.substr(0, schemeEnd + 3)) + std::string(kRedacted);
  std::string url(location);
  UrlUserPart userPart;
  if (FindAuthorityUserPart(location, userPart)) url.erase(userPart.begin, userPart.end + 1 - userPart.begin);
  return EscapeControlCharacters(WithoutSecretValues(url));
}

}  // namespace mivu::tools
