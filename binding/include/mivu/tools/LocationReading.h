#pragma once

#include <cstddef>
#include <string_view>

namespace mivu::tools {

// How the start of a location is read by libcurl's URL parser when the
// connection hands it a URL (curl_url_set with CURLU_GUESS_SCHEME and
// CURLU_NON_SUPPORT_SCHEME, as CURLOPT_URL reads one): whether a host is
// read, and where the scheme, the user part and the host lie, so that a
// location can be shown without its user part and with the host that is
// contacted. The tests compare it with libcurl on random URLs.
//
// - A scheme (1 to 40 letters, digits, '+', '-' or '.') with ':' and one
//   to three slashes starts a URL ("http:/h", "http:///h"); four or more
//   slashes make it unreadable. A file: URL names a local file and reads no
//   host ("file:///x", "file://localhost/x"); one naming another host
//   ("file://u:p@h/x") is unreadable.
// - Other text is read as if "http://" stood in front of it: its first
//   segment, up to '/', '?' or '#', is the authority ("tv:8096/x"; in
//   "logo@2x.png" the user "logo" at the host "2x.png"). Text that starts
//   with '/', '?' or '#' has none. "//host/x" is read as a URL whose scheme
//   is left out, as a web page reads it.
// - The user part ends at the authority's first '@'. The host must be one
//   libcurl takes: at least one byte, none of them (after percent-decoding)
//   a control character, a space or one of !"#$&'()*+,/:;<=>?@[\]^`{}, or
//   an IPv6 literal in brackets; a port, behind the first ':', is digits up
//   to 65535, or nothing when a scheme is written.
// - A '|' starts the media center's header suffix ("url|User-Agent=x"), so
//   an authority with a '|' ends there; when an '@' follows it, what is
//   user part cannot be told from what is header suffix.
struct LocationReading {
  enum class Form {
    // No host is read: every byte is path, query or fragment.
    kPath,
    // A host is read: the scheme and its slashes end at `userPartBegin`,
    // the user part and its '@' span up to `hostBegin` (nothing when the
    // two are equal), the host and port up to `authorityEnd`.
    kHost,
    // A host would be read, but where its user part or port ends cannot be
    // told, or libcurl refuses it: of the text, only the first
    // `shownLength` bytes (the scheme and ':' of a URL; the host and ':'
    // where a port should stand, as in "tv:PW"; or nothing where a user
    // part may stand in text without a scheme) may show.
    kUnreadable,
  };
  Form form = Form::kPath;
  size_t userPartBegin = 0;
  size_t hostBegin = 0;
  size_t authorityEnd = 0;
  size_t shownLength = 0;
};

LocationReading ReadLocation(std::string_view location);

// Whether ReadLocation reads `text` as a URL (a scheme and ":/", or "//"
// and no third '/'), without reading further than the scheme.
bool StartsAsUrl(std::string_view text);

// Whether a URL with a scheme starts at `at` inside `text`: the scheme and
// ":/" stand there, behind a byte that cannot be part of a scheme.
bool SchemeStartsAt(std::string_view text, size_t at);

}  // namespace mivu::tools
