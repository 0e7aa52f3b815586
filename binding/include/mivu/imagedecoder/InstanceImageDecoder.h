#pragma once

// Base of an image-decoder instance (instance type 111). An add-on derives
// its instance class from CInstanceImageDecoder, provides LoadImageFromMemory
// and Decode, and creates the object in its CreateInstance. The host calls
// one instance from one thread at a time: the picture loaded by
// LoadImageFromMemory is kept for the Decode calls that follow. An exception
// that escapes an operation is logged and answered with false.

#include <cstddef>
#include <cstdint>
#include <string>

#include "mivu/AddonInstance.h"
#include "mivu/c-api/image_decoder.h"
#include "mivu/imagedecoder/ImageDecoderInfoTag.h"

namespace mivu::addon {

class CInstanceImageDecoder : public IAddonInstance {
 public:
  // Stores the object as the info's instance handle and fills the kind
  // record's call table. Throws std::logic_error when the add-on runs in
  // single-instance mode. The kind record must outlive the object.
  explicit CInstanceImageDecoder(const IInstanceInfo& info);
  ~CInstanceImageDecoder() override = default;

  // Whether the file at `path` is one this decoder reads. Default: true.
  virtual bool SupportsFile(const std::string& path);
  // Fills `tag` for the file at `path`. Default: false (no information).
  virtual bool ReadTag(const std::string& path, ImageDecoderInfoTag& tag);
  // Parses `size` bytes at `data` and keeps the picture. On entry `width`
  // and `height` are the size the host wants to show (both 0: no wish); on
  // true they are the size the picture will be decoded at. `mimeType` is the
  // host's, empty when it gave none.
  virtual bool LoadImageFromMemory(const std::string& mimeType, const uint8_t* data, size_t size,
                                   uint32_t& width, uint32_t& height) = 0;
  // Draws the loaded picture at width x height into `pixels` (`size` bytes,
  // rows `pitch` bytes apart) in `format`.
  virtual bool Decode(uint8_t* pixels, size_t size, uint32_t width, uint32_t height, uint32_t pitch,
                      ADDON_IMG_FMT format) = 0;

  // The host's calls, in the order of the call table; `instance` is the
  // handle, the address of the object's IAddonInstance base.
  static bool ADDON_supports_file(void* instance, const char* path);
  static bool ADDON_read_tag(void* instance, const char* path, MIVU_ADDON_IMAGEDECODER_INFO_TAG* tag);
  static bool ADDON_load_image_from_memory(void* instance, const char* mimeType, const uint8_t* data,
                                           size_t size, uint32_t* width, uint32_t* height);
  static bool ADDON_decode(void* instance, uint8_t* pixels, size_t size, uint32_t width, uint32_t height,
                           uint32_t pitch, ADDON_IMG_FMT format);
};

}  // namespace mivu::addon
