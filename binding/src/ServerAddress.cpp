#include "mivu/tools/ServerAddress.h"

#include <algorithm>

#include "AsciiCase.h"
#include "SchemeByte.h"
#include "mivu/tools/AddressForm.h"
#include "mivu/tools/UrlUserPart.h"

namespace mivu::tools {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An address without "scheme://" that starts as no host does: "//host"
// or "/path", or "http:/host" with one slash.
std::string StrayStartProblem(std::string_view address) {
  if (address.starts_with("//")) return "it starts with '//' but no scheme: write http: or https: in front of it";
  if (address.starts_with('/')) return "it starts with '/' where its scheme or host belongs";
  const size_t colon = address.find(':');
  if (colon == std::string_view::npos || !address.substr(colon + 1).starts_with('/')) return {};
  // The added "://" lets AddressScheme check and lower-case the word: "HTTP:/host" gives "http"
  // and is reported, while "host:/path" gives "host" and is left to the later checks.
  const std::string scheme = AddressScheme(std::string(address.substr(0, colon)) + "://");
  if (scheme != "http" && scheme != "https") return {};
  return "its scheme '" + scheme + "' is followed by ':/', not '://'";
}

}  // namespace

std::string AddressScheme(std::string_view address) {
  const size_t end = address.find("://");
  if (end == std::string_view::npos || end == 0 || !IsAsciiLetter(address[0])) return {};
  const std::string_view scheme = address.substr(0, end);
  return std::all_of(scheme.begin(), scheme.end(), IsSchemeByte) ? AsciiLowerCase(scheme) : std::string();
}

std::string ServerAddressProblem(std::string_view address) {
  // An empty address counts as no problem, so a caller that requires one must test for that
  // itself.
  if (address.empty()) return {};
  if (std::string blank = SpaceOrControlProblem(address); !blank.empty()) return "it is not a valid address: " + blank;
  const std::string scheme = AddressScheme(address);
  if (!scheme.empty() && scheme != "http" && scheme != "https") return "its scheme '" + scheme + "' is not http or https";
  if (scheme.empty()) {
    if (std::string stray = StrayStartProblem(address); !stray.empty()) return stray;
  }
  const std::string url = scheme.empty() ? "http://" + std::string(address) : std::string(address);
  // Comes before the form check, so a problem in the user part is reported in its own words,
  // without the "not a valid address" lead-in.
  if (std::string userPart = ServerAddressUserPartProblem(url); !userPart.empty()) return userPart;
  const std::string form = AddressFormProblem(url);
  return form.empty() ? form : "it is not a valid address: " + form;
}

}  // namespace mivu::tools
