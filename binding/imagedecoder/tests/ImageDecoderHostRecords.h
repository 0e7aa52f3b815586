#pragma once

// The records a host hands to a new image-decoder instance, for an instance
// made in a test program instead of through an add-on file's entry points.

#include "mivu/imagedecoder/InstanceImageDecoder.h"

namespace mivu::addon_test {

struct ImageDecoderHostRecords {
  MIVU_ADDON_INSTANCE_INFO info{};
  MIVU_ADDON_INSTANCE_SETTING_CALLBACKS settings{};
  IMAGEDECODER_ADDON_CALLBACKS table{};
  AddonInstance_ImageDecoder kind{};
  MIVU_ADDON_INSTANCE_STRUCT record{};

  // `id` must outlive the records.
  explicit ImageDecoderHostRecords(const char* id) {
    info.type = ADDON_INSTANCE_IMAGEDECODER;
    info.id = id;
    kind.to_addon = &table;
    record.info = &info;
    record.settings = &settings;
    record.kind.imagedecoder = &kind;
  }
  ImageDecoderHostRecords(const ImageDecoderHostRecords&) = delete;
  ImageDecoderHostRecords& operator=(const ImageDecoderHostRecords&) = delete;

  // What the instance's constructor takes; valid while the records live.
  mivu::addon::IInstanceInfo Info() { return mivu::addon::IInstanceInfo(&record); }
};

}  // namespace mivu::addon_test
