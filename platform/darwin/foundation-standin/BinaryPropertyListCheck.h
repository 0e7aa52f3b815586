// Checks a binary property list before libplist reads it, refusing what
// libplist would accept but then crash or stall on, and reads its texts.
#ifndef MIVU_PLATFORM_BINARY_PROPERTY_LIST_CHECK_H_
#define MIVU_PLATFORM_BINARY_PROPERTY_LIST_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mivu::platform {

// The fewest bytes an XML list spends on one value or dictionary key
// ("<key/>"), its text's characters aside.
constexpr uint64_t kSmallestXmlValueBytes = 6;

// What the check read of a list it let through.
struct BinaryPropertyListTables {
  // Where the trailer starts: objects lie before it.
  uint64_t trailerStart = 0;
  // Each object's offset, by object number.
  std::vector<uint64_t> offsets;
  uint64_t referenceWidth = 0;
  uint64_t topObject = 0;
  // Each text reached from the root object, by object number, in UTF-8:
  // what is no valid text replaced by U+FFFD, NUL characters kept.
  std::map<uint64_t, std::string> texts;
};

// True when, walking from the root object, no collection refers to one of
// its own ancestors, nesting stays within maxDepth, and the tree, with
// shared objects counted each time they are referred to, needs at most
// maxXmlBytes as an XML list (kSmallestXmlValueBytes a value or key, and a
// byte a character of its text or a byte of its data, at the least):
// libplist copies a shared object, a data object too, for each reference,
// so a short binary list could otherwise stand for a tree far larger than
// any XML list of the accepted length, while a list holding what such an
// XML list holds is read. Fills `tables`.
// Otherwise false with *reason set; also when the tables cannot be walked,
// which libplist refuses too.
bool CheckBinaryPropertyList(std::string_view bytes, int maxDepth, uint64_t maxXmlBytes,
                             BinaryPropertyListTables& tables, std::string* reason);

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_BINARY_PROPERTY_LIST_CHECK_H_
