// The image-decoder instance kind (type 111): each instance gets a kind
// record with an empty call table for the add-on to fill. The kind has no
// host table of its own: the add-on reads files through the common file
// table.

#include <memory>

#include "mivu/c-api/addon_base.h"
#include "mivu/c-api/image_decoder.h"
#include "mivuhost/InstanceKind.h"

namespace mivu::host {
namespace {

class ImageDecoderKindRecord : public KindRecord {
 public:
  ImageDecoderKindRecord() { m_record.to_addon = &m_toAddon; }
  void* Record() override { return &m_record; }

 private:
  IMAGEDECODER_ADDON_CALLBACKS m_toAddon{};
  AddonInstance_ImageDecoder m_record{};
};

class ImageDecoderKind : public InstanceKind {
 public:
  uint32_t Type() const override { return ADDON_INSTANCE_IMAGEDECODER; }
  const char* Name() const override { return "imagedecoder"; }
  std::unique_ptr<KindRecord> MakeRecord(Host&) const override { return std::make_unique<ImageDecoderKindRecord>(); }
};

}  // namespace

std::unique_ptr<InstanceKind> MakeImageDecoderKind() { return std::make_unique<ImageDecoderKind>(); }

}  // namespace mivu::host
