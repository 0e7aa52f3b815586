#pragma once

#include <string>

#include "mivu/c-api/vfs.h"
#include "mivu/pvr/StructHdl.h"

namespace mivu::addon {

// A URL the host passed into a virtual-file-system call. The trampolines hand
// the operations an owning copy of the host's record (the text pointers, not
// the texts): the texts stay the host's and are valid only during the call,
// so an operation copies what it keeps. A null text reads as empty.
class VFSUrl : public CStructHdl<VFSUrl, VFSURL> {
 public:
  // An owning copy of the host's record.
  static VFSUrl CopyOf(const VFSURL* record) {
    const VFSUrl borrowed(record);
    return VFSUrl(borrowed);
  }

  // Borrows the host's record, which must outlive the wrapper.
  explicit VFSUrl(const VFSURL* record) : CStructHdl(record) {}

  // The whole URL.
  std::string GetURL() const { return Text(m_cStructure->url); }
  // The host part; for a file shown as a folder, that file's percent-encoded path.
  std::string GetHostname() const { return Text(m_cStructure->hostname); }
  // The entry name inside the host part; empty for the folder itself.
  std::string GetFilename() const { return Text(m_cStructure->filename); }

 private:
  static std::string Text(const char* text) { return text != nullptr ? text : ""; }
};

}  // namespace mivu::addon
