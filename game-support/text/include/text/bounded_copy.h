// Copies and appends that never write past a caller's buffer.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Copies src into dst, cut to size - 1 bytes and always terminated when
// size > 0. Returns strlen(src), so a result >= size means the copy was cut.
size_t string_copy_bounded(char* dst, const char* src, size_t size);

// Appends src to the terminated text in dst, cut so that the whole stays
// within size bytes and terminated. Returns the length the whole would have
// had uncut. A dst without a terminator inside size is left as it is.
size_t string_append_bounded(char* dst, const char* src, size_t size);

#ifdef __cplusplus
}
#endif
