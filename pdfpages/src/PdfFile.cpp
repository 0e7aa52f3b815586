/*
 * Presents a PDF to the host as a folder of JPEG page files. Calls that take a URL decode it to a
 * PDF path and, for a page, an index, then go to the process-wide cache for the document or the
 * picture. Open puts the picture in a handle with its own read position; Read, Seek and the
 * getters work on that handle alone until Close deletes it.
 */
#include "PdfFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Cache.h"
#include "PageUrl.h"
#include "mivu/Filesystem.h"
#include "mivu/Log.h"
#include "mivu/tools/ShownLocation.h"

namespace pdfpages {
namespace {

// What Open hands the host: the page's bytes and the next read position.
struct PageHandle {
  PageBytes data;
  // Stays from 0 to Size(): Seek refuses a target outside that range, and Read advances by no more
  // than what is left.
  int64_t position = 0;

  int64_t Size() const { return static_cast<int64_t>(data->size()); }
};

PageHandle* AsPage(void* handle) { return static_cast<PageHandle*>(handle); }

// The decoded PDF path of a URL; false (logged) for a path with a zero byte.
bool PdfPath(const mivu::addon::VFSUrl& url, std::string& path) {
  if (DecodePdfPath(url.GetHostname(), path)) {
    return true;
  }
  mivu::Log(ADDON_LOG_ERROR, "Refusing \"%s\": the path holds a zero byte",
            mivu::tools::ShownLocation(url.GetHostname()).c_str());
  return false;
}

}  // namespace

void* CPdfFile::Open(const mivu::addon::VFSUrl& url) {
  const int32_t index = PageIndex(url.GetFilename());
  std::string path;
  // The index is tested first, so a name that is no page is turned down without a log line.
  if (index < 0 || !PdfPath(url, path)) {
    return nullptr;
  }
  PageBytes bytes = CCache::Get().Picture(path, static_cast<uint32_t>(index));
  if (!bytes) {
    return nullptr;
  }
  return new PageHandle{std::move(bytes), 0};
}

bool CPdfFile::Close(void* handle) {
  delete AsPage(handle);
  return true;
}

int64_t CPdfFile::Read(void* handle, uint8_t* buffer, uint64_t size) {
  PageHandle* page = AsPage(handle);
  if (page == nullptr) {
    return -1;
  }
  // Capped before the cast to a signed type, where a larger size would turn negative. With 1000
  // bytes, position 900 and size 4096, the count is 100; at the end it is 0, not -1.
  const uint64_t wanted = std::min<uint64_t>(size, std::numeric_limits<int64_t>::max());
  const int64_t count = std::max<int64_t>(0, std::min(page->Size() - page->position,
                                                      static_cast<int64_t>(wanted)));
  if (count > 0) {
    std::memcpy(buffer, page->data->data() + page->position, static_cast<size_t>(count));
  }
  page->position += count;
  return count;
}

int64_t CPdfFile::Seek(void* handle, int64_t position, int whence) {
  PageHandle* page = AsPage(handle);
  if (page == nullptr) {
    return -1;
  }
  // With 1000 bytes, -200 from SEEK_END gives 800; from there, 300 with SEEK_CUR gives 1100 and is
  // refused, with the position unchanged. The end itself, 1000, is a valid target.
  int64_t target = position;
  const bool overflow = (whence == SEEK_END && __builtin_add_overflow(position, page->Size(), &target)) ||
                        (whence == SEEK_CUR && __builtin_add_overflow(position, page->position, &target));
  if (overflow || target < 0 || target > page->Size()) {
    return -1;
  }
  page->position = target;
  return target;
}

int64_t CPdfFile::GetLength(void* handle) {
  return handle != nullptr ? AsPage(handle)->Size() : -1;
}

int64_t CPdfFile::GetPosition(void* handle) {
  return handle != nullptr ? AsPage(handle)->position : -1;
}

int CPdfFile::Stat(const mivu::addon::VFSUrl& url, mivu::vfs::FileStatus& status) {
  std::string path;
  if (!PdfPath(url, path)) {
    return -1;
  }
  STAT_STRUCTURE pdf{};
  if (!mivu::vfs::StatFile(path, pdf)) {
    return -1;
  }
  status.SetAccessTime(pdf.access_time);
  status.SetModificationTime(pdf.modification_time);
  status.SetStatusTime(pdf.status_time);
  // An empty file name means the PDF itself, shown as a folder without loading the document.
  if (url.GetFilename().empty()) {
    status.SetIsDirectory(true);
    return 0;
  }
  const int32_t index = PageIndex(url.GetFilename());
  if (index < 0) {
    return -1;
  }
  // The size of a page is known only once it is encoded, so this renders a page that is not
  // cached.
  const PageBytes bytes = CCache::Get().Picture(path, static_cast<uint32_t>(index));
  if (!bytes) {
    return -1;
  }
  status.SetIsRegular(true);
  status.SetSize(bytes->size());
  return 0;
}

bool CPdfFile::Exists(const mivu::addon::VFSUrl& url) {
  const int32_t index = PageIndex(url.GetFilename());
  std::string path;
  if (index < 0 || !PdfPath(url, path)) {
    return false;
  }
  const std::shared_ptr<CPdfPages> document = CCache::Get().Document(path);
  // Compares with the page count and renders nothing, so a page can exist here and still fail to
  // open.
  return document && index < document->PageCount();
}

bool CPdfFile::DirectoryExists(const mivu::addon::VFSUrl& url) {
  std::string path;
  if (!url.GetFilename().empty() || !PdfPath(url, path)) {
    return false;
  }
  return CCache::Get().Document(path) != nullptr;
}

bool CPdfFile::GetDirectory(const mivu::addon::VFSUrl& url, std::vector<mivu::vfs::CDirEntry>& items,
                            CVFSCallbacks) {
  std::string path;
  if (!url.GetFilename().empty() || !PdfPath(url, path)) {
    return false;
  }
  std::string base = url.GetURL();
  if (base.empty() || base.back() != '/') {
    base += '/';
  }
  time_t date = 0;
  const std::shared_ptr<CPdfPages> document = CCache::Get().Document(path, &date);
  // A document that did not load counts as 0 pages. No page is rendered for the listing, so no
  // byte size is known here.
  const int32_t count = document ? document->PageCount() : 0;
  for (int32_t index = 0; index < count; ++index) {
    std::string name = PageFileName(static_cast<uint32_t>(index));
    items.emplace_back(name, base + name, false, -1, date);
  }
  return !items.empty();
}

}  // namespace pdfpages
