/*
 * Calls an image-decoder add-on through the functions in Table(), passing Handle() first. Each
 * call goes through MayCall, whose refusal short-circuits to false, so a false result can mean
 * that the call was refused as well as that the add-on said no. Decode allocates the pixels itself
 * and hands them to DecodeInto, which works on a buffer of the caller's.
 */
#include "mivuhost/ImageDecoderClient.h"

#include <cstdint>

#include "mivuhost/Host.h"
#include "mivuhost/HostCallScope.h"

namespace mivu::host {

// The cast is unchecked: the instance has to be of the image-decoder kind.
ImageDecoderClient::ImageDecoderClient(AddonInstance& instance, Host& host)
    : m_instance(instance),
      m_record(static_cast<const AddonInstance_ImageDecoder*>(instance.KindRecordPointer())),
      m_host(host) {}

bool ImageDecoderClient::MayCall(const char* what) {
  if (HostCallScope::Active()) {
    m_host.Log().Add(ADDON_LOG_ERROR,
                     std::string("mivu-host: refused to call the add-on (") + what + ") from inside its own call");
    return false;
  }
  return true;
}

bool ImageDecoderClient::SupportsFile(const std::string& path) {
  return MayCall("SupportsFile") && Table().supports_file(Handle(), path.c_str());
}

bool ImageDecoderClient::LoadImageFromMemory(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height,
                                             const std::string& mimeType) {
  return MayCall("LoadImageFromMemory") &&
         Table().load_image_from_memory(Handle(), mimeType.c_str(), bytes.data(), bytes.size(), &width, &height);
}

bool ImageDecoderClient::Decode(uint32_t width, uint32_t height, ADDON_IMG_FMT format, DecodedImage& image) {
  // Keeps width * 4 within 32 bits: 1073741823 gives a pitch of 4294967292, and one more would
  // wrap to 0.
  if (width > UINT32_MAX / 4) {
    return false;
  }
  image.width = width;
  image.height = height;
  image.pitch = width * 4;
  image.format = format;
  // Multiplied as size_t because 40000 by 40000 pixels need 6400000000 bytes, more than 32 bits
  // hold.
  image.pixels.assign(static_cast<size_t>(image.pitch) * height, 0);
  return DecodeInto(image.pixels.data(), image.pixels.size(), width, height, image.pitch, format);
}

bool ImageDecoderClient::DecodeInto(uint8_t* pixels, size_t size, uint32_t width, uint32_t height, uint32_t pitch,
                                    int format) {
  return MayCall("Decode") &&
         Table().decode(Handle(), pixels, size, width, height, pitch, static_cast<ADDON_IMG_FMT>(format));
}

}  // namespace mivu::host
