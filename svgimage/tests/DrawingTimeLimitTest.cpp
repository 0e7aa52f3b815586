// The time limit on librsvg's drawing, without real waits: the drawings here
// end at once, wait for the test to let them go, or are given no time at all
// (a blurred rectangle takes librsvg a tenth of a second and more).

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include "BoundedDrawing.h"
#include "ImageDecoderHostRecords.h"
#include "SvgDecoderFixture.h"
#include "SvgDocument.h"
#include "SvgPicture.h"
#include "mivu/AddonBase.h"

namespace svgimage_test {
namespace {

using std::chrono::milliseconds;
using svgimage::SvgBitmap;

constexpr milliseconds kGenerous(600000);

const std::string kBlurred = Svg(R"(width="512" height="512")",
                                 R"(<filter id="b"><feGaussianBlur stdDeviation="40"/></filter>)"
                                 R"svg(<rect width="4000" height="4000" fill="red" filter="url(#b)"/>)svg");

SvgBitmap OnePixel() { return SvgBitmap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)); }

uint32_t FirstWord(const SvgBitmap& bitmap) {
  uint32_t word;
  std::memcpy(&word, bitmap.Row(0), 4);
  return word;
}

TEST(BoundedDrawingTest, ADrawingInTimeGivesItsBitmapAndAFailedOneNone) {
  const std::optional<SvgBitmap> drawn = svgimage::DrawWithin(kGenerous, OnePixel);
  ASSERT_TRUE(drawn);
  EXPECT_TRUE(drawn->Valid());
  const std::optional<SvgBitmap> failed = svgimage::DrawWithin(kGenerous, [] { return SvgBitmap(); });
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->Valid());
  const std::optional<SvgBitmap> threw =
      svgimage::DrawWithin(kGenerous, []() -> SvgBitmap { throw std::bad_alloc(); });
  ASSERT_TRUE(threw);
  EXPECT_FALSE(threw->Valid());
}

// The caller gives up at once; the drawing keeps what it uses until it ends
// on its own, and then lets go of it.
TEST(BoundedDrawingTest, ADrawingPastItsLimitGivesNothingAndKeepsWhatItUsesUntilItEnds) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto held = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = held;
  EXPECT_FALSE(svgimage::DrawWithin(milliseconds(0), [released, held] {
    released.wait();
    return OnePixel();
  }));
  held.reset();
  EXPECT_FALSE(watched.expired()) << "the late drawing still holds what it uses";
  release.set_value();
  while (!watched.expired()) {
    std::this_thread::yield();
  }
}

// The document goes at once while its drawing runs on with its handle
// (AddressSanitizer sees a handle freed under the drawing); other documents
// draw as before.
TEST(BoundedDrawingTest, ADocumentCanGoWhileItsLateDrawingRunsOn) {
  auto slow = svgimage::SvgDocument::LoadFromData(reinterpret_cast<const uint8_t*>(kBlurred.data()), kBlurred.size());
  ASSERT_TRUE(slow);
  EXPECT_FALSE(slow->RenderToBitmap(512, 512, milliseconds(0)));
  slow.reset();
  const auto plain =
      svgimage::SvgDocument::LoadFromData(reinterpret_cast<const uint8_t*>(kHalfRed.data()), kHalfRed.size());
  ASSERT_TRUE(plain);
  const std::optional<SvgBitmap> drawn = plain->RenderToBitmap(2, 2);
  ASSERT_TRUE(drawn && drawn->Valid());
  EXPECT_EQ(FirstWord(*drawn), 0x80800000u);
}

// An image-decoder instance linked into the test, logging to a test host as
// the add-on file's would.
class InProcessPicture {
 public:
  explicit InProcessPicture(milliseconds drawingTimeLimit) {
    m_interface.to_host = m_host.Callbacks();
    m_interface.to_addon = &m_addonCallbacks;
    mivu::addon::CPrivateBase::m_interface = &m_interface;
    m_picture =
        std::make_unique<svgimage::SvgPicture>(m_records.Info(), drawingTimeLimit);
  }
  ~InProcessPicture() {
    m_picture.reset();
    mivu::addon::CPrivateBase::m_interface = nullptr;
  }

  mivu::host::Host& GetHost() { return m_host; }
  // Loads `svg` and decodes it at width x height in format 1 into `pixels`.
  bool LoadAndDecode(const std::string& svg, uint32_t width, uint32_t height, std::vector<uint8_t>& pixels) {
    uint32_t reportedWidth = 0, reportedHeight = 0;
    if (!m_picture->LoadImageFromMemory("image/svg+xml", reinterpret_cast<const uint8_t*>(svg.data()), svg.size(),
                                        reportedWidth, reportedHeight)) {
      return false;
    }
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return m_picture->Decode(pixels.data(), pixels.size(), width, height, width * 4, ADDON_IMG_FMT_A8R8G8B8);
  }
  // Decodes the picture loaded last again.
  bool DecodeAgain(std::vector<uint8_t>& pixels, uint32_t width, uint32_t height) {
    return m_picture->Decode(pixels.data(), pixels.size(), width, height, width * 4, ADDON_IMG_FMT_A8R8G8B8);
  }

 private:
  mivu::host::Host m_host;
  ADDON_CALLBACKS m_addonCallbacks{};
  ADDON_HOST_INTERFACE m_interface{};
  mivu::addon_test::ImageDecoderHostRecords m_records{"time-limit"};
  std::unique_ptr<svgimage::SvgPicture> m_picture;
};

// A decode past the limit fails with its reason and leaves no picture (the
// late drawing still uses it); the next picture decodes.
TEST(DrawingTimeLimitTest, ADecodePastTheLimitFailsWithItsReasonAndTheNextPictureDecodes) {
  InProcessPicture picture(milliseconds(0));
  std::vector<uint8_t> pixels;
  EXPECT_FALSE(picture.LoadAndDecode(kBlurred, 512, 512, pixels));
  const auto lines = picture.GetHost().Log().Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "Decode: Drawing the SVG took longer than 0 s; giving up");
  EXPECT_EQ(lines.back().level, ADDON_LOG_ERROR);
  EXPECT_FALSE(picture.DecodeAgain(pixels, 512, 512));

  InProcessPicture inTime(svgimage::kDrawingTimeLimit);
  ASSERT_TRUE(inTime.LoadAndDecode(kHalfRed, 2, 2, pixels));
  const std::vector<uint8_t> halfRed = {0, 0, 0x80, 0x80};
  EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), halfRed);
  EXPECT_FALSE(inTime.GetHost().Log().Contains(ADDON_LOG_ERROR, ""));
}

}  // namespace
}  // namespace svgimage_test
