/*
 * Goes through the raw text from one '<' to the next with a running depth that opening container
 * tags raise and closing ones lower, and stops at the first tag that passes the limit.
 */
#include "XmlPropertyListCheck.h"

namespace mivu::platform {
namespace {

// Whether an opening tag of name starts at position (just after '<') and
// is not empty ("<array/>").
bool OpensContainer(std::string_view bytes, size_t position, std::string_view name) {
  if (bytes.substr(position, name.size()) != name) {
    return false;
  }
  size_t end = bytes.find('>', position + name.size());
  if (end == std::string_view::npos) {
    return false;
  }
  // In range, because a '>' was found at or after this index; the test below keeps a name such as
  // <arrays> from counting.
  char after = bytes[position + name.size()];
  bool nameEnds = after == '>' || after == '/' || after == ' ' || after == '\t' || after == '\r' || after == '\n';
  return nameEnds && bytes[end - 1] != '/';
}

}  // namespace

bool CheckXmlPropertyListNesting(std::string_view bytes, int maxDepth, std::string* reason) {
  int depth = 0;
  for (size_t at = bytes.find('<'); at != std::string_view::npos; at = bytes.find('<', at + 1)) {
    if (OpensContainer(bytes, at + 1, "array") || OpensContainer(bytes, at + 1, "dict")) {
      if (++depth > maxDepth) {
        if (reason != nullptr) {
          *reason = "nested more than " + std::to_string(maxDepth) + " levels deep";
        }
        return false;
      }
    } else if (bytes.substr(at + 1, 7) == "/array>" || bytes.substr(at + 1, 6) == "/dict>") {
      // Stays at zero, so a stray closing tag cannot offset an opening one that comes later.
      depth = depth > 0 ? depth - 1 : 0;
    }
  }
  return true;
}

}  // namespace mivu::platform
