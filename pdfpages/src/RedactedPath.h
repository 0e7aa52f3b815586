#pragma once

#include <string>

namespace pdfpages {

// `path` fit for the log, as the host shows a location: a URL
// ("scheme://user:pass@host/path?query#fragment") loses its user part, its
// query and its fragment; a path without a scheme is returned unchanged.
// The user part is found as the host finds it to open the location
// (mivu/tools/UrlUserPart.h, the rule for any URL), and where a password
// may hold a raw '/', '?' or '#', everything up to the last '@' goes.
std::string RedactedPath(const std::string& path);

}  // namespace pdfpages
