#pragma once

// The test program's operator new, which can be made to fail on one thread:
// for the paths a std::bad_alloc takes.

namespace svgimage_test {

// While one lives, every allocation by operator new on its thread throws
// std::bad_alloc.
class FailingAllocations {
 public:
  FailingAllocations();
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;
};

}  // namespace svgimage_test
