#pragma once

// The host's calls into one image-decoder instance: the file test, loading a
// file's bytes, and decoding into a buffer the host owns.
//
// A call made from inside a call the add-on made to the host is refused
// (logged; false).

#include <cstdint>
#include <string>
#include <vector>

#include "mivu/c-api/image_decoder.h"
#include "mivuhost/AddonInstance.h"

namespace mivu::host {

class Host;

// Pixels the host received from Decode, rows `pitch` bytes apart.
struct DecodedImage {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t pitch = 0;
  ADDON_IMG_FMT format = ADDON_IMG_FMT_A8R8G8B8;
  std::vector<uint8_t> pixels;
};

class ImageDecoderClient {
 public:
  // `instance` must be an image-decoder instance the add-on created; both
  // must outlive this object.
  ImageDecoderClient(AddonInstance& instance, Host& host);

  // The add-on's table, for calls without a helper here.
  const IMAGEDECODER_ADDON_CALLBACKS& Table() const { return *m_record->to_addon; }
  void* Handle() const { return m_instance.Handle(); }

  bool SupportsFile(const std::string& path);
  // On true `width` and `height` hold the size the add-on reports.
  bool LoadImageFromMemory(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height,
                           const std::string& mimeType = "image/svg+xml");
  // Decodes into a fresh buffer of pitch width x 4 bytes.
  bool Decode(uint32_t width, uint32_t height, ADDON_IMG_FMT format, DecodedImage& image);
  // Decodes into `pixels` as given, for tests of the add-on's checks.
  bool DecodeInto(uint8_t* pixels, size_t size, uint32_t width, uint32_t height, uint32_t pitch, int format);

 private:
  bool MayCall(const char* what);

  AddonInstance& m_instance;
  const AddonInstance_ImageDecoder* m_record;
  Host& m_host;
};

}  // namespace mivu::host
