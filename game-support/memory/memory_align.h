/* Blocks aligned on a power-of-two boundary.
 *
 * The raw block's address is kept in the 8 bytes just below the aligned
 * address, so a block from these functions must be released with
 * memalign_free and nothing else. */
#ifndef MIVU_MEMORY_ALIGN_H
#define MIVU_MEMORY_ALIGN_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* size usable bytes at a multiple of boundary (a power of two). NULL when
 * boundary is not a power of two, when boundary + size + 8 does not fit in
 * a size_t, or when memory runs out. */
void *memalign_alloc(size_t boundary, size_t size);

/* memalign_alloc with a boundary of 32. */
void *memalign_alloc_aligned(size_t size);

/* Frees a block of memalign_alloc; NULL is ignored. */
void memalign_free(void *ptr);

#ifdef __cplusplus
}
#endif

#endif
