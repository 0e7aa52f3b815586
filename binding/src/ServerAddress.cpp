#include "mivu/tools/ServerAddress.h"

#include "mivu/tools/UrlUserPart.h"

namespace mivu::tools {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string AddressScheme(std::string_view address) {
  const size_t end = address.find("://");
  if (end == std::string_view::npos || end == 0 || !IsAsciiLetter(address[0])) return {};
  std::string scheme;
  for (const char c : address.substr(0, end)) {
    if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return {};
    scheme += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return scheme;
}

std::string ServerAddressProblem(std::string_view address) {
  if (address.empty()) return {};
  const std::string scheme = AddressScheme(address);
  if (!scheme.empty() && scheme != "http" && scheme != "https") return "its scheme '" + scheme + "' is not http or https";
  const std::string url = scheme.empty() ? "http://" + std::string(address) : std::string(address);
  return UserPartEncodingAdvice(UnusableServerAddressCharacters(url));
}

}  // namespace mivu::tools
