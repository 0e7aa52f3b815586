#include "RedactedPath.h"

#include <algorithm>

namespace pdfpages {

std::string RedactedPath(const std::string& path) {
  const size_t scheme = path.find("://");
  if (scheme == std::string::npos) {
    return path;
  }
  const size_t authority = scheme + 3;
  // The query and the fragment may carry keys and tokens.
  std::string shown = path.substr(0, path.find_first_of("?#", authority));
  const size_t end = std::min(shown.find('/', authority), shown.size());
  const size_t at = shown.rfind('@', end - 1);
  if (at != std::string::npos && at >= authority) {
    shown.erase(authority, at + 1 - authority);
  }
  return shown;
}

}  // namespace pdfpages
