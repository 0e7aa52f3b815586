// The worker program's malloc, calloc and realloc: glibc's own, which note a
// failure (see AllocationNotes.h). Under its data-segment limit, a failing
// allocation is how a worker learns that a picture needs more memory than
// the limit. Not in sanitizer builds, whose runtime has its own allocator
// (and whose workers have no memory limit).

#include <cstddef>
#include <cstdlib>

#include "AllocationNotes.h"

#if !defined(MIVU_SANITIZED)

extern "C" {

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);

void* malloc(size_t size) noexcept {
  void* memory = __libc_malloc(size);
  if (memory == nullptr && size != 0) {
    svgimage::worker::NoteAllocationFailure();
  }
  return memory;
}

void* calloc(size_t count, size_t size) noexcept {
  void* memory = __libc_calloc(count, size);
  if (memory == nullptr && count != 0 && size != 0) {
    svgimage::worker::NoteAllocationFailure();
  }
  return memory;
}

void* realloc(void* memory, size_t size) noexcept {
  void* moved = __libc_realloc(memory, size);
  if (moved == nullptr && size != 0) {
    svgimage::worker::NoteAllocationFailure();
  }
  return moved;
}

}  // extern "C"

#endif
