#include "FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool g_failing = false;

}  // namespace

namespace svgimage_test {

FailingAllocations::FailingAllocations() { g_failing = true; }

FailingAllocations::~FailingAllocations() { g_failing = false; }

}  // namespace svgimage_test

void* operator new(std::size_t size) {
  if (g_failing) {
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size != 0 ? size : 1)) {
    return memory;
  }
  throw std::bad_alloc();
}

// GCC sees the frees below next to the new-expressions of the other files of
// the unity build; these are the replacements those expressions call.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
