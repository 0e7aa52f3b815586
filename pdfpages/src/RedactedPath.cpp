#include "RedactedPath.h"

namespace pdfpages {

std::string RedactedPath(const std::string& path) {
  const size_t scheme = path.find("://");
  if (scheme == std::string::npos) {
    return path;
  }
  const size_t authority = scheme + 3;
  const size_t end = path.find_first_of("/?#", authority);
  const size_t at = path.rfind('@', end == std::string::npos ? std::string::npos : end - 1);
  if (at == std::string::npos || at < authority || (end != std::string::npos && at > end)) {
    return path;
  }
  return path.substr(0, authority) + "USERNAME:PASSWORD" + path.substr(at);
}

}  // namespace pdfpages
