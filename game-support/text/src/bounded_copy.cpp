/*
 * Copies or appends into a fixed buffer, cut and terminated to fit, and returns the length the
 * uncut result would have; a return of at least size means a cut.
 */
#include "text/bounded_copy.h"

#include <cstring>

size_t string_copy_bounded(char* dst, const char* src, size_t size) {
  const size_t length = strlen(src);
  if (size > 0) {
    const size_t count = length < size - 1 ? length : size - 1;
    memmove(dst, src, count);
    dst[count] = '\0';
  }
  return length;
}

size_t string_append_bounded(char* dst, const char* src, size_t size) {
  const size_t used = strnlen(dst, size);
  if (used == size) return size + strlen(src);
  return used + string_copy_bounded(dst + used, src, size - used);
}
