#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace pdfpages {

// Memory for page pictures, handed on from pictures nobody holds any more
// to new ones. Memory the process has not touched before is mapped and
// faulted in page by page on first use, which costs more than the copy that
// fills it, and the allocator hands large blocks back to the system when
// they are freed; so a new picture goes into the memory of one that left
// the page cache. Safe from any thread; the vectors it gives may outlive it.
class CPageMemory {
 public:
  CPageMemory();

  CPageMemory(const CPageMemory&) = delete;
  CPageMemory& operator=(const CPageMemory&) = delete;

  // An empty vector, with the memory of a picture given back when there is
  // one (the roomiest); its memory comes back here once its last holder
  // lets go of it.
  std::shared_ptr<std::vector<uint8_t>> Take();

 private:
  struct Shelf;

  std::shared_ptr<Shelf> m_shelf;
};

}  // namespace pdfpages
