#pragma once

#include <cstdint>
#include <string>

namespace tunora::utilities {

// Scheme prefixes; every prefix test is case-sensitive.
inline constexpr const char* HTTP_PREFIX = "http://";
inline constexpr const char* HTTPS_PREFIX = "https://";
inline constexpr const char* NFS_PREFIX = "nfs://";
inline constexpr const char* SPECIAL_PREFIX = "special://";

// URL helpers of the add-on. Stateless; safe from any thread. Every matcher
// here scans its input once, so long outside text costs time, never stack.
class WebUtils {
 public:
  // Byte offsets into a URL, as SplitAuthority finds them.
  struct UrlAuthority {
    uint64_t hostStart = 0;     // first byte of the host, behind any user part
    uint64_t hostEnd = 0;       // the ':' before a port, or authorityEnd
    uint64_t authorityEnd = 0;  // first '/', '?' or '#' of the authority, or the length
  };

  WebUtils() = delete;

  // The authority ends at the first '/', '?' or '#' and its user part at
  // its last '@', as for connecting to any URL (mivu/tools/UrlUserPart.h).
  // False for a URL without "://", with an unclosed IPv6 bracket or that
  // rule's unusable user part; `out` is written only on success. A
  // bracketed IPv6 host keeps its brackets.
  static bool SplitAuthority(const std::string& url, UrlAuthority& out);
  // True when `url` is `base` or continues it with '/', '?' or '#'.
  static bool IsOnOrigin(const std::string& url, const std::string& base);
  // "localhost", 127.x.y.z in strict dotted form, and [::1] or its
  // IPv4-mapped form, in any letter case.
  static bool IsLoopbackHost(const std::string& host);
  // Percent-encodes every byte but letters, digits and "-._~".
  static std::string UrlEncode(const std::string& value);

  static bool IsHttpUrl(const std::string& url);
  static bool IsNfsUrl(const std::string& url);
  static bool IsSpecialUrl(const std::string& url);

  // The URL as it may be logged or shown: without its user part, secret
  // parameter values REDACTED, the one rule of the add-ons and the test
  // host (mivu/tools/ShownLocation.h).
  static std::string RedactUrl(const std::string& url);

  // Whether the URL (or, for local and special:// paths, the file) can be
  // opened through the host. Blocks for the whole request, which the host
  // bounds by `connectionTimeoutSecs` (not for nfs://).
  static bool Check(const std::string& url, int connectionTimeoutSecs, bool isLocalPath);
};

}  // namespace tunora::utilities
