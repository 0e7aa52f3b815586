#include "Cache.h"

#include <algorithm>
#include <iterator>

#include "DocumentReader.h"
#include "PdfPagesFormat.h"
#include "mivu/Filesystem.h"
#include "mivu/Log.h"
#include "mivu/tools/ShownLocation.h"

namespace pdfpages {
namespace {

// Size and modification time of the file, "size:time"; empty when the host
// cannot tell.
std::string VersionKey(const std::string& path, time_t* time) {
  STAT_STRUCTURE status{};
  const bool known = mivu::vfs::StatFile(path, status);
  if (time != nullptr) {
    *time = known ? status.modification_time : 0;
  }
  if (!known) {
    return std::string();
  }
  return std::to_string(status.size) + ":" + std::to_string(static_cast<int64_t>(status.modification_time));
}

}  // namespace

CCache& CCache::Get() {
  // Lives until the process exits; a function-local static is created once,
  // also when several threads arrive first at the same time.
  static CCache cache;
  return cache;
}

std::shared_ptr<CPdfPages> CCache::Document(const std::string& path, time_t* time) {
  const std::string versionKey = VersionKey(path, time);
  if (std::shared_ptr<CPdfPages> cached = Lookup(path, versionKey)) {
    return cached;
  }
  std::shared_ptr<CPdfPages> document = ReadDocument(path);
  if (!document) {
    return nullptr;
  }
  Insert(path, versionKey, document);
  return document;
}

std::shared_ptr<CPdfPages> CCache::Lookup(const std::string& path, const std::string& versionKey) {
  std::lock_guard<std::mutex> lock(m_lock);
  for (auto entry = m_documents.begin(); entry != m_documents.end(); ++entry) {
    if (entry->path == path && entry->versionKey == versionKey) {
      m_documents.splice(m_documents.begin(), m_documents, entry);
      return entry->document;
    }
  }
  return nullptr;
}

void CCache::Insert(const std::string& path, const std::string& versionKey,
                    const std::shared_ptr<CPdfPages>& document) {
  // Entries that leave are released after the lock is dropped, so a
  // document's teardown never holds up other callers.
  std::list<CachedDocument> leavingDocuments;
  std::list<CachedPage> leavingPages;
  std::lock_guard<std::mutex> lock(m_lock);
  for (auto entry = m_documents.begin(); entry != m_documents.end();) {
    const auto next = std::next(entry);
    if (entry->path == path) {
      leavingDocuments.splice(leavingDocuments.end(), m_documents, entry);
    }
    entry = next;
  }
  for (auto entry = m_pages.begin(); entry != m_pages.end();) {
    const auto next = std::next(entry);
    if (entry->path == path) {
      leavingPages.splice(leavingPages.end(), m_pages, entry);
    }
    entry = next;
  }
  m_documents.push_front({path, versionKey, document});
  if (m_documents.size() > kCachedDocuments) {
    leavingDocuments.splice(leavingDocuments.end(), m_documents, std::prev(m_documents.end()));
  }
}

PageBytes CCache::Picture(const std::string& path, uint32_t index) {
  const std::shared_ptr<CPdfPages> document = Document(path);
  if (!document || index >= static_cast<uint32_t>(document->PageCount())) {
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto entry = m_pages.begin(); entry != m_pages.end(); ++entry) {
      if (entry->path == path && entry->index == index) {
        m_pages.splice(m_pages.begin(), m_pages, entry);
        return entry->bytes;
      }
    }
  }
  std::shared_ptr<std::vector<uint8_t>> bytes = m_pageMemory.Take();
  if (!document->RenderJpeg(index, kLongestSide, *bytes)) {
    mivu::Log(ADDON_LOG_ERROR, "Page %u of \"%s\" did not render", index + 1,
              mivu::tools::ShownLocation(path).c_str());
    return nullptr;
  }
  PageBytes shared = std::move(bytes);
  std::list<CachedPage> leaving;
  std::lock_guard<std::mutex> lock(m_lock);
  // A reload of the file while this page rendered purged the old pages; a
  // page of the old version must not come back after that purge.
  const bool current = std::any_of(m_documents.begin(), m_documents.end(), [&](const CachedDocument& entry) {
    return entry.path == path && entry.document == document;
  });
  if (!current) {
    return shared;
  }
  m_pages.push_front({path, index, shared});
  if (m_pages.size() > kCachedPages) {
    leaving.splice(leaving.end(), m_pages, std::prev(m_pages.end()));
  }
  return shared;
}

}  // namespace pdfpages
