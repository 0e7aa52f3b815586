// The name of the interim file that a whole-file write renames over the
// file it replaces.
#pragma once

#include <cstddef>

namespace file_rules {

// `path` followed by `suffix`, into `name` of `size` bytes, with the last
// part of the path cut short (never inside a UTF-8 character) where the
// name and its suffix would pass NAME_MAX bytes: a file whose own name is
// up to that long can be replaced too. False when `name` is too small or the
// suffix alone passes NAME_MAX.
bool InterimName(const char* path, const char* suffix, char* name, size_t size);

}  // namespace file_rules
