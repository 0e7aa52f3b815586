/*
 * Decides whether a parameter name stands for a secret by comparing its normalized form with a
 * fixed list. Names are percent-decoded first and lower-cased after, so "Pass%77ord" matches
 * "password".
 */
#include "mivu/tools/SecretNames.h"

#include <algorithm>
#include <array>

#include "AsciiCase.h"
#include "mivu/tools/PercentDecoding.h"

namespace mivu::tools {

namespace {

// Lower-cased; the one list of every place that shows a location.
constexpr std::array<std::string_view, 22> kSecretNames = {
    "access_token", "accesstoken", "api_key",   "apikey", "auth",   "auth_token", "authorization", "cookie",
    "key",          "pass",        "passwd",    "password", "pw",   "pwd",        "secret",        "session",
    "sessionid",    "sig",         "signature", "token",  "x-api-key", "x-emby-token",
};

}  // namespace

bool IsSecretName(std::string_view name) {
  std::string compared = ComparedName(name);
  // An index is cut off, so "token[0]" is compared as "token". As decoding came first,
  // "token%5B0%5D" is covered as well.
  if (compared.ends_with(']')) {
    const size_t open = compared.rfind('[');
    if (open != std::string::npos) compared.erase(open);
  }
  return std::find(kSecretNames.begin(), kSecretNames.end(), compared) != kSecretNames.end();
}

std::string ComparedName(std::string_view name) { return AsciiLowerCase(PercentDecoded(name)); }

}  // namespace mivu::tools
