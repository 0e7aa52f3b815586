/*
 * Connects the host's C call table to the virtual methods of an image decoder. The constructor
 * stores the object as the instance handle and enters the four ADDON_ functions into the host's
 * table. Each of these turns the handle back into the object, checks the pointers it depends on
 * and calls the matching method inside CallGuarded, so an exception becomes the answer false.
 */
#include "mivu/imagedecoder/InstanceImageDecoder.h"

#include <stdexcept>

#include "mivu/AddonBase.h"
#include "mivu/ExceptionBarrier.h"

namespace mivu::addon {

namespace {

CInstanceImageDecoder& Decoder(void* instance) {
  // The handle was stored as an IAddonInstance pointer, so it must go back through that type
  // before the downcast, which is not checked at run time.
  return *static_cast<CInstanceImageDecoder*>(static_cast<IAddonInstance*>(instance));
}

// A std::string must not be built from a null pointer, so null becomes the empty text.
std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

CInstanceImageDecoder::CInstanceImageDecoder(const IInstanceInfo& info) : IAddonInstance(info) {
  // Throws before the handle and the decoder table are written; the IAddonInstance base has
  // already been constructed by then.
  if (CPrivateBase::m_interface != nullptr && CPrivateBase::m_interface->single_instance != nullptr) {
    throw std::logic_error(
        "mivu::addon::CInstanceImageDecoder: Creation of multiple together with single instance way is not "
        "allowed!");
  }
  MIVU_ADDON_INSTANCE_STRUCT* instance = info.GetInstanceStruct();
  instance->instance = static_cast<IAddonInstance*>(this);
  IMAGEDECODER_ADDON_CALLBACKS& table = *instance->kind.imagedecoder->to_addon;
  table.supports_file = ADDON_supports_file;
  table.read_tag = ADDON_read_tag;
  table.load_image_from_memory = ADDON_load_image_from_memory;
  table.decode = ADDON_decode;
}

bool CInstanceImageDecoder::SupportsFile(const std::string&) { return true; }

bool CInstanceImageDecoder::ReadTag(const std::string&, ImageDecoderInfoTag&) { return false; }

bool CInstanceImageDecoder::ADDON_supports_file(void* instance, const char* path) {
  return CallGuarded("ADDON_supports_file", false, [&] { return Decoder(instance).SupportsFile(Text(path)); });
}

bool CInstanceImageDecoder::ADDON_read_tag(void* instance, const char* path, MIVU_ADDON_IMAGEDECODER_INFO_TAG* tag) {
  return CallGuarded("ADDON_read_tag", false, [&] {
    // The add-on fills a local tag, so a ReadTag that answers false after setting some fields
    // leaves the host's record untouched.
    ImageDecoderInfoTag filled;
    if (tag == nullptr || !Decoder(instance).ReadTag(Text(path), filled)) {
      return false;
    }
    CopyInfoTagToHost(filled, *tag);
    return true;
  });
}

bool CInstanceImageDecoder::ADDON_load_image_from_memory(void* instance, const char* mimeType, const uint8_t* data,
                                                         size_t size, uint32_t* width, uint32_t* height) {
  return CallGuarded("ADDON_load_image_from_memory", false, [&] {
    // Null data is accepted with size 0. Width and height are passed by reference, so the decoder
    // sees the host's values and may replace them.
    if (width == nullptr || height == nullptr || (data == nullptr && size != 0)) {
      return false;
    }
    return Decoder(instance).LoadImageFromMemory(Text(mimeType), data, size, *width, *height);
  });
}

bool CInstanceImageDecoder::ADDON_decode(void* instance, uint8_t* pixels, size_t size, uint32_t width,
                                         uint32_t height, uint32_t pitch, ADDON_IMG_FMT format) {
  return CallGuarded("ADDON_decode", false, [&] {
    // Only the buffer pointer is checked here; fitting width, height and pitch into `size` is left
    // to the Decode override.
    if (pixels == nullptr && size != 0) {
      return false;
    }
    return Decoder(instance).Decode(pixels, size, width, height, pitch, format);
  });
}

}  // namespace mivu::addon
