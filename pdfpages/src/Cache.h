#pragma once

#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "PageMemory.h"
#include "PdfPages.h"

namespace pdfpages {

// Shared, never changed once cached: open page handles keep them alive.
using PageBytes = std::shared_ptr<const std::vector<uint8_t>>;

// The process-wide cache of loaded documents (3) and rendered pages (8),
// each list from the most to the least recently used. A document is keyed by
// its path and the size and modification time the host reports for it, so a
// changed file is loaded again, and loading a document drops the cached pages
// of its path. The cache lock is never held while the host is asked for a
// file, a PDF is parsed or a page renders. Every failure is logged.
class CCache {
 public:
  // The one cache of the process, created on first use.
  static CCache& Get();

  // The document at `path` (a decoded host path), loading it when it is not
  // cached under its current size and time. When `time` is given it receives
  // the file's modification time (0 when the host cannot tell).
  std::shared_ptr<CPdfPages> Document(const std::string& path, time_t* time = nullptr);

  // The JPEG bytes of the page with zero-based `index`, rendered when it is
  // not cached. Null for an index beyond the page count (not logged).
  PageBytes Picture(const std::string& path, uint32_t index);

 private:
  struct CachedDocument {
    std::string path;
    std::string versionKey;
    std::shared_ptr<CPdfPages> document;
  };
  struct CachedPage {
    std::string path;
    uint32_t index;
    PageBytes bytes;
  };

  CCache() = default;
  std::shared_ptr<CPdfPages> Lookup(const std::string& path, const std::string& versionKey);
  void Insert(const std::string& path, const std::string& versionKey,
              const std::shared_ptr<CPdfPages>& document);

  std::mutex m_lock;
  std::list<CachedDocument> m_documents;
  std::list<CachedPage> m_pages;
  // The memory of pages that left the cache, for the pages rendered next.
  CPageMemory m_pageMemory;
};

}  // namespace pdfpages
