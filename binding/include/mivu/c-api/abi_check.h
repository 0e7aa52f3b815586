/*
 * Compile-time layout checks shared by the C headers of the add-on interface.
 * The records cross the boundary between the host and every add-on file, so
 * their sizes and offsets are pinned here rather than left to chance.
 */
#ifndef MIVU_C_API_ABI_CHECK_H
#define MIVU_C_API_ABI_CHECK_H

#include <stddef.h>

#ifdef __cplusplus
#define MIVU_ABI_CHECK(condition, message) static_assert(condition, message)
#else
#define MIVU_ABI_CHECK(condition, message) _Static_assert(condition, message)
#endif

/* Offset of a pointer-sized field by its position in a record. */
#define MIVU_SLOT(index) ((size_t)(index) * sizeof(void*))

MIVU_ABI_CHECK(sizeof(void*) == 8, "the add-on interface is laid out for 64-bit targets");

#endif /* MIVU_C_API_ABI_CHECK_H */
