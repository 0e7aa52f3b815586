// The virtual-file-system instance kind (type 110): each instance gets a
// kind record with an empty call table for the add-on to fill. The kind has
// no host table of its own: the add-on reaches the host's files through the
// common file table.

#include <memory>

#include "mivuhost/InstanceKind.h"
#include "mivu/c-api/addon_base.h"
#include "mivu/c-api/vfs.h"

namespace mivu::host {
namespace {

class VfsKindRecord : public KindRecord {
 public:
  VfsKindRecord() { m_record.to_addon = &m_toAddon; }
  void* Record() override { return &m_record; }

 private:
  VFS_ADDON_CALLBACKS m_toAddon{};
  AddonInstance_VFSEntry m_record{};
};

class VfsKind : public InstanceKind {
 public:
  uint32_t Type() const override { return ADDON_INSTANCE_VFS; }
  const char* Name() const override { return "vfs"; }
  std::unique_ptr<KindRecord> MakeRecord(Host&) const override { return std::make_unique<VfsKindRecord>(); }
};

}  // namespace

std::unique_ptr<InstanceKind> MakeVfsKind() { return std::make_unique<VfsKind>(); }

}  // namespace mivu::host
