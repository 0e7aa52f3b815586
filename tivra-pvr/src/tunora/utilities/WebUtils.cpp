/*
 * Takes URLs apart with plain character scans, answers questions about their scheme, origin and
 * host, and percent-encodes values. SplitAuthority yields byte offsets from which a caller can cut
 * the host, and IsLoopbackHost accepts an IPv6 host in the same bracketed form. IsOnOrigin and the
 * scheme tests compare raw text, so letter case matters to them, unlike to IsLoopbackHost.
 */
#include "tunora/utilities/WebUtils.h"

#include <mivu/tools/ShownLocation.h>
#include <mivu/tools/UrlUserPart.h>

#include <string_view>

namespace tunora::utilities {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiLowerCopy(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiLower(c);
  return result;
}

// Four dot-separated parts of one to three digits, each below 256, the
// first 127.
bool IsLoopbackDottedQuad(std::string_view text) {
  int parts = 0;
  int firstValue = -1;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // At most three digits keep the value at 999 or below, so it cannot overflow. The empty test
    // refuses "127..0.1" and the trailing dot of "127.0.0.1.".
    if (part.empty() || part.size() > 3) return false;
    int value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
    if (parts == 0) firstValue = value;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // Short forms fail on the count: "127.1" has two parts.
  return parts == 4 && firstValue == 127;
}

}  // namespace

bool WebUtils::SplitAuthority(const std::string& url, UrlAuthority& out) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return false;
  // Where a raw character of the user part belongs cannot be told.
  if (!mivu::tools::UnusableUrlCharacters(url).empty()) return false;
  size_t hostStart = schemeEnd + 3;
  mivu::tools::UrlUserPart userPart;
  if (mivu::tools::FindAuthorityUserPart(url, userPart)) hostStart = userPart.end + 1;
  size_t authorityEnd = url.find_first_of("/?#", hostStart);
  if (authorityEnd == std::string::npos) authorityEnd = url.size();

  size_t hostEnd;
  // Colons inside an IPv6 address separate no port, so the closing bracket ends the host; it must
  // come before the authority ends.
  if (hostStart < authorityEnd && url[hostStart] == '[') {
    const size_t close = url.find(']', hostStart);
    if (close == std::string::npos || close >= authorityEnd) return false;
    hostEnd = close + 1;
  } else {
    const size_t colon = url.find(':', hostStart);
    hostEnd = (colon != std::string::npos && colon < authorityEnd) ? colon : authorityEnd;
  }
  out.hostStart = hostStart;
  out.hostEnd = hostEnd;
  out.authorityEnd = authorityEnd;
  return true;
}

bool WebUtils::IsOnOrigin(const std::string& url, const std::string& base) {
  if (base.empty() || !url.starts_with(base)) return false;
  if (url.size() == base.size()) return true;
  const char next = url[base.size()];
  return next == '/' || next == '?' || next == '#';
}

bool WebUtils::IsLoopbackHost(const std::string& host) {
  const std::string h = AsciiLowerCopy(host);
  if (h == "localhost") return true;
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') {
    std::string_view inner(h);
    inner = inner.substr(1, inner.size() - 2);
    // Drops a zone id, so "fe80::1%eth0" becomes "fe80::1"; without a '%' the whole text stays.
    inner = inner.substr(0, inner.find('%'));
    if (inner == "::1" || inner == "0:0:0:0:0:0:0:1") return true;
    constexpr std::string_view mapped = "::ffff:";
    if (inner.starts_with(mapped)) return IsLoopbackDottedQuad(inner.substr(mapped.size()));
    return false;
  }
  return IsLoopbackDottedQuad(h);
}

std::string WebUtils::UrlEncode(const std::string& value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string result;
  result.reserve(value.size());
  for (const char c : value) {
    // A plain char may be negative above 0x7F, which would make the shifted index into kHex
    // negative. A space, 0x20, becomes "%20".
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-' ||
        byte == '.' || byte == '_' || byte == '~') {
      result += c;
    } else {
      result += '%';
      result += kHex[byte >> 4];
      result += kHex[byte & 0x0F];
    }
  }
  return result;
}

std::string WebUtils::RedactUrl(const std::string& url) { return mivu::tools::ShownLocation(url); }

bool WebUtils::IsHttpUrl(const std::string& url) {
  return url.starts_with(HTTP_PREFIX) || url.starts_with(HTTPS_PREFIX);
}

bool WebUtils::IsNfsUrl(const std::string& url) { return url.starts_with(NFS_PREFIX); }

bool WebUtils::IsSpecialUrl(const std::string& url) { return url.starts_with(SPECIAL_PREFIX); }

}  // namespace tunora::utilities
