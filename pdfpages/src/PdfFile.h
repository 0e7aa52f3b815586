#pragma once

#include "mivu/vfs/InstanceVFS.h"

namespace pdfpages {

// The virtual-file-system instance of pdfpages: a PDF shown as a read-only
// folder of JPEG page files "0001.jpg", "0002.jpg", ... The URL's host part
// is the PDF's percent-encoded path, its file-name part the page file (empty
// for the folder). Holds no state of its own: documents and pages come from
// the process-wide cache, so any number of instances and threads may use it.
// Calls on one page handle must not overlap; different handles may.
class CPdfFile : public mivu::addon::CInstanceVFS {
 public:
  explicit CPdfFile(const mivu::addon::IInstanceInfo& info) : CInstanceVFS(info) {}

  // A handle to the page's JPEG bytes at position 0, or null. Renders the
  // page unless it is cached.
  void* Open(const mivu::addon::VFSUrl& url) override;
  bool Close(void* handle) override;
  int64_t Read(void* handle, uint8_t* buffer, uint64_t size) override;
  int64_t Seek(void* handle, int64_t position, int whence) override;
  int64_t GetLength(void* handle) override;
  int64_t GetPosition(void* handle) override;
  // The folder's status needs only the PDF's; a page's renders it for its size.
  int Stat(const mivu::addon::VFSUrl& url, mivu::vfs::FileStatus& status) override;
  // Whether the URL names a page of a loadable PDF; renders nothing.
  bool Exists(const mivu::addon::VFSUrl& url) override;
  // Whether the URL names the folder of a loadable PDF.
  bool DirectoryExists(const mivu::addon::VFSUrl& url) override;
  // One entry per page, size unknown (-1); renders nothing.
  bool GetDirectory(const mivu::addon::VFSUrl& url, std::vector<mivu::vfs::CDirEntry>& items,
                    CVFSCallbacks callbacks) override;
};

}  // namespace pdfpages
