// The call table of an image-decoder instance, driven the way the host
// drives it: through the kind record, with the handle as first argument.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "ImageDecoderHostRecords.h"
#include "mivu/AddonBase.h"
#include "mivu/imagedecoder/InstanceImageDecoder.h"

namespace mivu::addon {
namespace {

// The host's side of one instance: records the add-on fills.
struct HostRecords : addon_test::ImageDecoderHostRecords {
  // The records keep the id pointer, and a string literal outlives them.
  HostRecords() : ImageDecoderHostRecords("decoder-1") {}
};

// Records what reached the operations; the mime type "throw" throws.
class SpyDecoder : public CInstanceImageDecoder {
 public:
  explicit SpyDecoder(const IInstanceInfo& info) : CInstanceImageDecoder(info) {}

  bool LoadImageFromMemory(const std::string& mimeType, const uint8_t* data, size_t size, uint32_t& width,
                           uint32_t& height) override {
    // Thrown before anything is recorded or changed, so the fields keep what the previous call
    // left.
    if (mimeType == "throw") {
      throw std::runtime_error("load broke");
    }
    seenMime = mimeType;
    seenData = data;
    seenSize = size;
    // Adding instead of assigning shows both directions at once: the host's 10 and 20 must arrive
    // to come back as 11 and 22.
    width += 1;
    height += 2;
    return true;
  }
  bool Decode(uint8_t* pixels, size_t size, uint32_t width, uint32_t height, uint32_t pitch,
              ADDON_IMG_FMT format) override {
    seenPixels = pixels;
    seenSize = size;
    seenDecode = {width, height, pitch, static_cast<uint32_t>(format)};
    // Lets a test get either answer by its choice of width: 7 gives true, 8 gives false.
    return width == 7;
  }

  std::string seenMime;
  const uint8_t* seenData = nullptr;
  uint8_t* seenPixels = nullptr;
  // Written by both LoadImageFromMemory and Decode, so it holds the size of the latest call.
  size_t seenSize = 0;
  struct {
    uint32_t width, height, pitch, format;
  } seenDecode{};
};

// Answers ReadTag with a full tag, GPS included when the path says so.
class TaggingDecoder : public SpyDecoder {
 public:
  using SpyDecoder::SpyDecoder;
  // Manufacturer, author and description are left unset on purpose of the copy test, which expects
  // an unset text to arrive as an empty string.
  bool ReadTag(const std::string& path, ImageDecoderInfoTag& tag) override {
    tag.width = 640;
    tag.height = 480;
    tag.isoSpeed = 200;
    tag.flashUsed = true;
    tag.timeCreated = 1700000000;
    tag.cameraModel = "Camera";
    tag.copyright = "Us";
    if (path == "gps") {
      tag.hasGpsInfo = true;
      tag.gpsLatitudeRef = 'N';
      tag.gpsLongitudeRef = 'E';
      tag.gpsLatitude[0] = 48;
      tag.gpsAltitude = 120.5f;
    }
    // For "none" the tag is already filled when false is returned, so a test can tell that a
    // refused tag is not copied.
    return path != "none";
  }
};

// Taken from the host's record, where the decoder's constructor stores it, so a decoder must have
// been made for `host` first.
void* Handle(HostRecords& host) { return host.record.instance; }

TEST(InstanceImageDecoder, StoresItselfAsHandleAndFillsTheFourEntries) {
  HostRecords host;
  SpyDecoder decoder(host.Info());
  // Compared as an IAddonInstance pointer, the type the callbacks cast the handle back to.
  EXPECT_EQ(Handle(host), static_cast<IAddonInstance*>(&decoder));
  EXPECT_EQ(host.table.supports_file, &CInstanceImageDecoder::ADDON_supports_file);
  EXPECT_EQ(host.table.read_tag, &CInstanceImageDecoder::ADDON_read_tag);
  EXPECT_EQ(host.table.load_image_from_memory, &CInstanceImageDecoder::ADDON_load_image_from_memory);
  EXPECT_EQ(host.table.decode, &CInstanceImageDecoder::ADDON_decode);
  // This entry comes from the IAddonInstance constructor, not from the decoder's own table setup.
  EXPECT_NE(host.settings.setting_change_string, nullptr);
}

TEST(InstanceImageDecoder, RefusesSingleInstanceMode) {
  HostRecords host;
  ADDON_HOST_INTERFACE interface_record{};
  // Its value does not matter: the constructor only tests whether the pointer is null.
  int single = 0;
  interface_record.single_instance = &single;
  CPrivateBase::m_interface = &interface_record;
  try {
    SpyDecoder decoder(host.Info());
    // ADD_FAILURE does not leave the test, so the reset of m_interface below still runs.
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(),
                 "mivu::addon::CInstanceImageDecoder: Creation of multiple together with single instance way is "
                 "not allowed!");
  }
  // The pointer is static and shared by all tests in the program. Left set, it would point to a
  // dead local record and later decoder constructors would look into it.
  CPrivateBase::m_interface = nullptr;
}

TEST(InstanceImageDecoder, BaseAcceptsEveryFileAndGivesNoTag) {
  HostRecords host;
  SpyDecoder decoder(host.Info());
  EXPECT_TRUE(host.table.supports_file(Handle(host), "a.svg"));
  EXPECT_TRUE(host.table.supports_file(Handle(host), nullptr));

  MIVU_ADDON_IMAGEDECODER_INFO_TAG tag;
  // A known pattern over the whole record, padding included, makes a stray write visible in the
  // byte loop below, even a write of zeros.
  std::memset(&tag, 0x5a, sizeof(tag));
  EXPECT_FALSE(host.table.read_tag(Handle(host), "a.svg", &tag));
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&tag);
  for (size_t i = 0; i < sizeof(tag); ++i) {
    ASSERT_EQ(bytes[i], 0x5a) << "byte " << i << " of the host's record was written";
  }
}

TEST(InstanceImageDecoder, LoadPassesTheBytesAndWritesTheSizeBack) {
  HostRecords host;
  SpyDecoder decoder(host.Info());
  const uint8_t bytes[3] = {1, 2, 3};
  uint32_t width = 10;
  uint32_t height = 20;
  // The null mime type must reach the decoder as an empty string.
  EXPECT_TRUE(host.table.load_image_from_memory(Handle(host), nullptr, bytes, 3, &width, &height));
  EXPECT_EQ(decoder.seenMime, "");
  EXPECT_EQ(decoder.seenData, bytes);
  EXPECT_EQ(decoder.seenSize, 3u);
  EXPECT_EQ(width, 11u);
  EXPECT_EQ(height, 22u);

  // The null width is refused before the decoder is called; in the next call the decoder throws,
  // and the guard turns that into false.
  EXPECT_FALSE(host.table.load_image_from_memory(Handle(host), "image/svg+xml", bytes, 3, nullptr, &height));
  EXPECT_FALSE(host.table.load_image_from_memory(Handle(host), "throw", bytes, 3, &width, &height));
}

TEST(InstanceImageDecoder, DecodePassesItsArgumentsAndAnswersUnchanged) {
  HostRecords host;
  SpyDecoder decoder(host.Info());
  uint8_t pixels[64];
  // The buffer matches the numbers: 2 rows of 32 bytes pitch are 64 bytes. The spy stores the
  // pointer without reading the pixels, so they need no initial values.
  EXPECT_TRUE(host.table.decode(Handle(host), pixels, sizeof(pixels), 7, 2, 32, ADDON_IMG_FMT_RGBA8));
  EXPECT_EQ(decoder.seenPixels, pixels);
  EXPECT_EQ(decoder.seenSize, 64u);
  EXPECT_EQ(decoder.seenDecode.width, 7u);
  EXPECT_EQ(decoder.seenDecode.height, 2u);
  EXPECT_EQ(decoder.seenDecode.pitch, 32u);
  // Pins the numeric value of ADDON_IMG_FMT_RGBA8 as it crosses the C interface.
  EXPECT_EQ(decoder.seenDecode.format, 3u);
  EXPECT_FALSE(host.table.decode(Handle(host), pixels, sizeof(pixels), 8, 2, 32, ADDON_IMG_FMT_A8R8G8B8));
}

// Starts with all fields zero, so the destructor can free the texts even if no tag was read. It
// owns the five texts after a successful read: copying a filled HostTag would free them twice, and
// a second successful read into the same one would lose the first set.
struct HostTag : MIVU_ADDON_IMAGEDECODER_INFO_TAG {
  HostTag() : MIVU_ADDON_IMAGEDECODER_INFO_TAG{} {}
  ~HostTag() {
    for (char* text : {camera_manufacturer, camera_model, author, description, copyright}) {
      std::free(text);
    }
  }
};

TEST(InstanceImageDecoder, ReadTagCopiesFieldsAndTextsButTheGpsBlockOnlyWhenFlagged) {
  HostRecords host;
  TaggingDecoder decoder(host.Info());

  HostTag plain;
  // Values that must be gone after the read: a tag without GPS turns 'X' into a blank and 9 into
  // 0.
  plain.gps_latitude_ref = 'X';
  plain.gps_altitude = 9;
  ASSERT_TRUE(host.table.read_tag(Handle(host), "plain", &plain));
  EXPECT_EQ(plain.width, 640);
  EXPECT_EQ(plain.height, 480);
  EXPECT_EQ(plain.iso_speed, 200);
  EXPECT_TRUE(plain.flash_used);
  EXPECT_EQ(plain.time_created, 1700000000);
  EXPECT_EQ(plain.has_gps, 0);
  EXPECT_EQ(plain.gps_latitude_ref, ' ');
  EXPECT_EQ(plain.gps_longitude_ref, ' ');
  EXPECT_EQ(plain.gps_altitude, 0.0f);
  EXPECT_STREQ(plain.camera_model, "Camera");
  EXPECT_STREQ(plain.copyright, "Us");
  // The decoder never set an author, yet the host gets an allocated empty string, not null.
  ASSERT_NE(plain.author, nullptr);
  EXPECT_STREQ(plain.author, "");

  HostTag located;
  ASSERT_TRUE(host.table.read_tag(Handle(host), "gps", &located));
  EXPECT_EQ(located.has_gps, 1);
  EXPECT_EQ(located.gps_latitude_ref, 'N');
  EXPECT_EQ(located.gps_longitude_ref, 'E');
  EXPECT_EQ(located.gps_latitude[0], 48.0f);
  EXPECT_EQ(located.gps_altitude, 120.5f);

  // The decoder sets width 640 and a camera model before it answers false, so the 0 and the null
  // below prove that nothing was copied.
  HostTag untouched;
  EXPECT_FALSE(host.table.read_tag(Handle(host), "none", &untouched));
  EXPECT_EQ(untouched.width, 0);
  EXPECT_EQ(untouched.camera_model, nullptr);
}

}  // namespace
}  // namespace mivu::addon
