// The file that a path names once its symbolic links are followed, without
// allocating (the string form aside).
#pragma once

#include <cstddef>
#include <string>

namespace file_rules {

// The path that the links at `path` lead to, link by link, into `target`
// of `size` bytes: `path` itself when it is no link, and the name a dangling
// link gives when nothing stands there. Only the last part of each name is
// followed; the folders on the way stay as they are written. 0, or the
// system's error number: ELOOP for a loop, ENAMETOOLONG for a name that does
// not fit in `size` bytes, or why a link cannot be read.
int FollowLinks(const char* path, char* target, size_t size);

// The same into a string; false with the system's reason in `error`.
bool FollowLinks(const std::string& path, std::string& target, std::string& error);

}  // namespace file_rules
