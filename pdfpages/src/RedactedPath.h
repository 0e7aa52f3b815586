#pragma once

#include <string>

namespace pdfpages {

// `path` fit for the log, as the host shows a location: a URL
// ("scheme://user:pass@host/path?query#fragment") loses its user part, its
// query and its fragment; a path without a scheme is returned unchanged.
std::string RedactedPath(const std::string& path);

}  // namespace pdfpages
