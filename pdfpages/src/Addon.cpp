// The add-on object and entry points of pdfpages: every instance is a PDF
// page folder.

#include "LibraryMessages.h"
#include "PdfFile.h"
#include "mivu/AddonBase.h"

namespace pdfpages {
namespace {

class CMyAddon : public mivu::addon::CAddonBase {
 public:
  CMyAddon() { StartLibraryMessages(); }
  ~CMyAddon() override { StopLibraryMessages(); }

  // Only virtual-file-system instances: any other kind's record would be
  // filled as a virtual-file-system table and corrupt the host's memory.
  ADDON_STATUS CreateInstance(const mivu::addon::IInstanceInfo& info, void*& handle) override {
    if (info.GetType() != ADDON_INSTANCE_VFS) {
      return ADDON_STATUS_UNSUPPORTED;
    }
    handle = static_cast<mivu::addon::IAddonInstance*>(new CPdfFile(info));
    return ADDON_STATUS_SUCCESS;
  }
};

}  // namespace
}  // namespace pdfpages

extern "C" MIVU_ADDON_EXPORT ADDON_STATUS ADDON_Create(ADDON_HOST_INTERFACE* interface_record) {
  if (mivu::addon::CreateAddonObject<pdfpages::CMyAddon>(interface_record) == nullptr) {
    return ADDON_STATUS_FAILED;
  }
  return ADDON_STATUS_SUCCESS;
}

extern "C" MIVU_ADDON_EXPORT const char* ADDON_GetTypeVersion(int type) {
  switch (type) {
    case 0:
      return "2.0.4";
    case 3:
      return "1.0.6";
    case 5:
      return "1.1.11";
    case ADDON_INSTANCE_VFS:
      return "3.0.1";
    default:
      return "0.0.0";
  }
}
