#pragma once

#include <string>
#include <string_view>

namespace mivu::tools {

// A location (a URL, or a path) as every log line, printed line, table and
// record read outside the add-ons shows it, with no value that could be a
// credential:
// - It is read as libcurl reads it (mivu/tools/LocationReading.h), so the
//   host shown is the host contacted; its user part goes with its '@',
//   however many slashes stand in front: "http:/demo:pw@tv:8096/x" shows as
//   "http:/tv:8096/x".
// - Where that reading cannot tell the user part or the port from the rest,
//   nothing after the scheme shows ("http://u:p@ss@h/x" and
//   "http://host:PW/x" show as "http:REDACTED"), nor anything of text
//   without a scheme whose first segment holds an '@' ("demo:pw@tv/x",
//   "http:u:pw@h/x": "REDACTED"), nor anything behind a ':' where a port
//   should stand ("tv:pw/x": "tv:REDACTED").
// - A parameter starts at the start of text without a host, and behind
//   '?', '&', ';', '#', '=' or '|' ("&amp;token=" holds one behind the
//   ';'); the value of one whose name is secret (mivu/tools/SecretNames.h)
//   shows as REDACTED up to the next '&', '#' or '|'.
// - A value (up to the next '&', '#' or '|') that starts as a URL or with
//   "user:password@", and a URL that starts inside the text (a scheme and
//   ":/" behind a byte no scheme holds: "http://proxy/http://me:pw@h/"),
//   is a location of its own, shown by this rule up to the next '&', '#'
//   or '|'; a value whose percent-decoded text this rule would show
//   otherwise shows as REDACTED ("?next=http%3A%2F%2Fme%3Apw%40h%2F").
// - The provider path form "/live/USER/PASS/..." (also movie, series and
//   timeshift) shows both account segments as REDACTED.
// - Behind the first '|' stands a header list (ShownHeaderList).
// - Control characters are escaped last (EscapeControlCharacters).
// A path without any of these forms keeps its text.
std::string ShownLocation(std::string_view location);

// A file the host opens on its own disk (an add-on, a settings file, a
// picture, an output folder), named as it was given: its text with control
// characters escaped, since no connection reads it ("icon@2x.svg" and
// "a=b/token=c.png" are names, not a user part or a parameter). A text
// whose first segment holds a ':' may be a URL given where a file was
// meant ("http://u:pw@h/x?token=t", "u:pw@h/x"), and shows as a location.
std::string ShownPath(std::string_view path);

// A list of HTTP headers, "Name=Value&Name=Value", as a stream's header
// suffix or its stream_headers property holds it: every value but
// User-Agent's shows as REDACTED, and a User-Agent value as a location's
// value does; an entry without '=' or a header's name shows as REDACTED,
// and so does all behind a further '|' (a license key's body and answer).
std::string ShownHeaderList(std::string_view headers);

// A stream property's value as the stream table shows it: a header list
// where the property's name ends in "_headers" (stream_headers,
// manifest_headers), else a location.
std::string ShownStreamProperty(std::string_view name, std::string_view value);

}  // namespace mivu::tools
