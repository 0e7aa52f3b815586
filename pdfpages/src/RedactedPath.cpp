#include "RedactedPath.h"

#include <mivu/tools/UrlUserPart.h>

namespace pdfpages {

std::string RedactedPath(const std::string& path) {
  const size_t scheme = path.find("://");
  if (scheme == std::string::npos) {
    return path;
  }
  // The user part as the host reads the location to open it; where that
  // cannot tell a password holding a raw '/', '?' or '#' from a path, all
  // up to the last '@' may be the password, and is hidden.
  mivu::tools::UrlUserPart userPart;
  const bool found = mivu::tools::UnusableUrlCharacters(path).empty() ? mivu::tools::FindAuthorityUserPart(path, userPart)
                                                                      : mivu::tools::FindUrlUserPart(path, userPart);
  std::string shown = path;
  size_t rest = scheme + 3;
  if (found) {
    shown.erase(userPart.begin, userPart.end + 1 - userPart.begin);
    rest = userPart.begin;
  }
  // The query and the fragment may carry keys and tokens.
  return shown.substr(0, shown.find_first_of("?#", rest));
}

}  // namespace pdfpages
