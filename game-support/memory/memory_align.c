/*
 * Over-allocates with malloc, rounds the address up to the boundary and stores malloc's own
 * pointer just below the result, where the release function reads it back.
 */
#include "memory_align.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum { RAW_ADDRESS_BYTES = 8 };

void *memalign_alloc(size_t boundary, size_t size) {
  uintptr_t raw;
  uintptr_t aligned;
  void *block;
  if (boundary == 0 || (boundary & (boundary - 1)) != 0)
    return NULL;
  if (size > SIZE_MAX - boundary - RAW_ADDRESS_BYTES)
    return NULL;
  block = malloc(boundary + size + RAW_ADDRESS_BYTES);
  if (!block)
    return NULL;
  raw = (uintptr_t)block;
  /* Adding the whole boundary before rounding down leaves at least 9 bytes below the result: raw
     0x1008 with boundary 32 gives 0x1030, rounded to 0x1020. */
  aligned = (raw + RAW_ADDRESS_BYTES + boundary) & ~(uintptr_t)(boundary - 1);
  /* memcpy: below 8 the boundary does not align the stored address. */
  memcpy((void *)(aligned - RAW_ADDRESS_BYTES), &block, sizeof(block));
  return (void *)aligned;
}

void *memalign_alloc_aligned(size_t size) { return memalign_alloc(32, size); }

void memalign_free(void *ptr) {
  void *block;
  if (!ptr)
    return;
  memcpy(&block, (const unsigned char *)ptr - RAW_ADDRESS_BYTES, sizeof(block));
  free(block);
}
