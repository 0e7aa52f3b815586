// InstanceSettings: the server's base URL and host derived from the address.
#include <mivu/tools/ServerAddress.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "tunora/InstanceSettings.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora {

namespace {

using utilities::WebUtils;

std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The decimal number at the start of `text`, 0 without digits; saturates
// instead of overflowing.
int LeadingNumber(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    value = value > 100000 ? value : value * 10 + (c - '0');
  }
  return value;
}

bool IsPrivateIpv6Literal(std::string_view host) {
  for (const std::string_view prefix : {"[fc", "[fd", "[fe8", "[fe9", "[fea", "[feb"})
    if (host.starts_with(prefix)) return true;
  return false;
}

}  // namespace

std::string InstanceSettings::GetJellyfinAddressProblem() const {
  return mivu::tools::ServerAddressProblem(GetJellyfinServerAddress());
}

std::string InstanceSettings::GetJellyfinBaseUrl() const {
  std::string address = GetJellyfinServerAddress();
  if (address.empty() || !GetJellyfinAddressProblem().empty()) return {};
  while (!address.empty() && address.back() == '/') address.pop_back();

  // Schemes are case-insensitive: "HTTPS://nas" is the https server nas.
  std::string scheme = mivu::tools::AddressScheme(address);
  std::string rest = scheme.empty() ? address : address.substr(scheme.size() + 3);
  if (scheme.empty()) scheme = "http";
  const std::string prefix = scheme + "://";
  // A "user:password@" stays: a proxy in front of the server may ask for
  // it. Every log line and shown address passes through WebUtils::RedactUrl.
  // The path, query and fragment go; the user part holds none of '/', '?'
  // and '#' raw, so the host's end is the first of them behind it.
  WebUtils::UrlAuthority authority;
  const bool split = WebUtils::SplitAuthority(prefix + rest, authority);
  rest.resize(split ? authority.authorityEnd - prefix.size() : std::min(rest.find('/'), rest.size()));
  const std::string url = prefix + rest;
  const bool hasPort = split && authority.hostEnd < authority.authorityEnd && url[authority.hostEnd] == ':';
  if (!hasPort) rest += scheme == "https" ? ":443" : ":8096";
  return prefix + rest;
}

std::string InstanceSettings::GetJellyfinHost() const {
  const std::string baseUrl = GetJellyfinBaseUrl();
  WebUtils::UrlAuthority authority;
  if (baseUrl.empty() || !WebUtils::SplitAuthority(baseUrl, authority)) return {};
  return baseUrl.substr(authority.hostStart, authority.hostEnd - authority.hostStart);
}

bool InstanceSettings::IsInsecureRemoteConnection() const {
  if (!GetJellyfinBaseUrl().starts_with("http://")) return false;
  const std::string host = AsciiLower(GetJellyfinHost());
  if (host.empty()) return false;
  if (WebUtils::IsLoopbackHost(host)) return false;
  if (host.size() > 6 && host.ends_with(".local")) return false;
  if (host.starts_with('[')) return !IsPrivateIpv6Literal(host);
  if (host.find('.') == std::string::npos) return false;
  if (host.starts_with("10.") || host.starts_with("192.168.") || host.starts_with("169.254.")) return false;
  if (host.starts_with("172.")) {
    const int second = LeadingNumber(std::string_view(host).substr(4));
    if (second >= 16 && second <= 31) return false;
  }
  return true;
}

}  // namespace tunora
