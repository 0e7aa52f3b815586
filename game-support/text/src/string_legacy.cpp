// Functions only the earlier variant has.
#include <cstdlib>
#include <cstring>

#include "text/bounded_copy.h"
#include "text/string_util.h"

char* strldup(const char* text, size_t n) {
  char* copy = static_cast<char*>(malloc(n + 1));
  if (copy == nullptr) return nullptr;
  // A size of 0 would leave the byte unwritten.
  copy[0] = '\0';
  string_copy_bounded(copy, text, n);
  return copy;
}
