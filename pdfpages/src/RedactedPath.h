#pragma once

#include <string>

namespace pdfpages {

// `path` fit for the log: the user part of a URL ("scheme://user:pass@host")
// becomes "USERNAME:PASSWORD"; a path without one is returned unchanged.
std::string RedactedPath(const std::string& path);

}  // namespace pdfpages
