// The add-on file's entry points: versions and the instance types it serves.

#include <gtest/gtest.h>

#include "SvgDecoderFixture.h"

namespace svgimage_test {
namespace {

TEST_F(SvgDecoderTest, DeclaresItsInterfaceVersions) {
  // An unsupported type has version "0.0.0" but may still have a minimum: 107 gives "0.0.0" with
  // "9.2.0", while 7 gives "0.0.0" for both. The two answers are therefore compared separately.
  const struct {
    int type;
    const char* version;
    const char* minimum;
  } cases[] = {
      {0, "2.0.4", "2.0.3"},   {5, "1.1.11", "1.1.11"}, {111, "3.1.0", "3.1.0"},
      {3, "0.0.0", "1.0.4"},   {110, "0.0.0", "3.0.1"}, {107, "0.0.0", "9.2.0"},
      {7, "0.0.0", "0.0.0"},   {114, "0.0.0", "0.0.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Addon().TypeVersion(c.type), c.version) << "type " << c.type;
    EXPECT_EQ(Addon().TypeMinVersion(c.type), c.minimum) << "type " << c.type;
  }
  EXPECT_TRUE(Addon().VersionsAccepted());
}

TEST_F(SvgDecoderTest, RefusesEveryOtherInstanceType) {
  for (uint32_t type : {102u, 107u, 110u, 112u}) {
    // Starts as success, so the check below passes only if CreateInstance itself writes the
    // refusal.
    ADDON_STATUS status = ADDON_STATUS_SUCCESS;
    EXPECT_EQ(Addon().CreateInstance(type, "other", status), nullptr) << "type " << type;
    EXPECT_EQ(status, ADDON_STATUS_UNSUPPORTED) << "type " << type;
  }
}

TEST_F(SvgDecoderTest, ReadTagGivesNoInformation) {
  MIVU_ADDON_IMAGEDECODER_INFO_TAG tag{};
  // A marker value: it must still be 77 after the refusal, which shows that the tag was left
  // alone.
  tag.width = 77;
  EXPECT_FALSE(Client().Table().read_tag(Client().Handle(), "picture.svg", &tag));
  EXPECT_EQ(tag.width, 77);
}

TEST_F(SvgDecoderTest, InstancesKeepTheirOwnPictures) {
  ADDON_STATUS status = ADDON_STATUS_FAILED;
  auto second = Addon().CreateInstance(ADDON_INSTANCE_IMAGEDECODER, "svg-2", status);
  ASSERT_TRUE(second);
  mivu::host::ImageDecoderClient other(*second, GetHost());

  uint32_t width = 0, height = 0;
  ASSERT_TRUE(Load(Svg(R"(width="10" height="20")"), width, height));
  const std::string wide = Svg(R"(width="30" height="5")");
  uint32_t otherWidth = 0, otherHeight = 0;
  ASSERT_TRUE(other.LoadImageFromMemory(std::vector<uint8_t>(wide.begin(), wide.end()), otherWidth, otherHeight));
  EXPECT_EQ(width, 10u);
  EXPECT_EQ(otherWidth, 30u);

  // By now the second instance has loaded a picture of its own. The first decode shows that this
  // did not replace the first instance's picture, and the one after the reset shows that ending
  // the second instance does not take that picture away.
  mivu::host::DecodedImage image;
  EXPECT_TRUE(Client().Decode(width, height, ADDON_IMG_FMT_RGBA8, image));
  second.reset();
  EXPECT_TRUE(Client().Decode(width, height, ADDON_IMG_FMT_RGBA8, image));
}

}  // namespace
}  // namespace svgimage_test
