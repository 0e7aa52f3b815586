#pragma once

// The records a host hands to a new image-decoder instance, for an
// SvgPicture linked into a program instead of loaded from the add-on file.

#include "mivu/imagedecoder/InstanceImageDecoder.h"

namespace svgimage_test {

struct InstanceRecords {
  MIVU_ADDON_INSTANCE_INFO info{};
  MIVU_ADDON_INSTANCE_SETTING_CALLBACKS settings{};
  IMAGEDECODER_ADDON_CALLBACKS table{};
  AddonInstance_ImageDecoder kind{};
  MIVU_ADDON_INSTANCE_STRUCT record{};

  // `id` must outlive the records.
  explicit InstanceRecords(const char* id) {
    info.type = ADDON_INSTANCE_IMAGEDECODER;
    info.id = id;
    kind.to_addon = &table;
    record.info = &info;
    record.settings = &settings;
    record.kind.imagedecoder = &kind;
  }
  InstanceRecords(const InstanceRecords&) = delete;
  InstanceRecords& operator=(const InstanceRecords&) = delete;
};

}  // namespace svgimage_test
