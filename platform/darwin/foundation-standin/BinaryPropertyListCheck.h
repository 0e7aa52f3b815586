// Checks a binary property list before libplist reads it, refusing what
// libplist would accept but then crash or stall on.
#ifndef MIVU_PLATFORM_BINARY_PROPERTY_LIST_CHECK_H_
#define MIVU_PLATFORM_BINARY_PROPERTY_LIST_CHECK_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace mivu::platform {

// True when, walking from the root object, no collection refers to one of
// its own ancestors, nesting stays within maxDepth, the tree (with shared
// objects counted each time they are referred to) has at most maxNodes
// nodes, and no text holds a NUL character (libplist aborts when such a
// text is read as a dictionary key). Otherwise false with *reason set.
// Also false when the tables cannot be walked; libplist refuses those too.
bool CheckBinaryPropertyList(std::string_view bytes, int maxDepth, size_t maxNodes, std::string* reason);

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_BINARY_PROPERTY_LIST_CHECK_H_
