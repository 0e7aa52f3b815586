/*
 * Forms a name beside an existing file: the folder part stays whole, the last name is shortened
 * where needed, and the suffix follows.
 */
#include "file-rules/interim_name.h"

#include <limits.h>

#include <cstring>

namespace file_rules {

bool InterimName(const char* path, const char* suffix, char* name, size_t size) {
  const size_t suffixLength = std::strlen(suffix);
  if (suffixLength > NAME_MAX) {
    return false;
  }
  const char* slash = std::strrchr(path, '/');
  const size_t folderLength = slash == nullptr ? 0 : static_cast<size_t>(slash - path) + 1;
  size_t kept = std::strlen(path + folderLength);
  if (kept + suffixLength > NAME_MAX) {
    // With a NAME_MAX of 255 and a 4-byte suffix, a 255-byte name keeps at most 251 bytes.
    kept = NAME_MAX - suffixLength;
    // A byte 10xxxxxx continues the character before it.
    while (kept > 0 && (static_cast<unsigned char>(path[folderLength + kept]) & 0xC0) == 0x80) {
      --kept;
    }
  }
  // Equality fails too: the terminator needs one byte more.
  if (folderLength + kept + suffixLength >= size) {
    return false;
  }
  std::memcpy(name, path, folderLength + kept);
  std::memcpy(name + folderLength + kept, suffix, suffixLength + 1);
  return true;
}

}  // namespace file_rules
