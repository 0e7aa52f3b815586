// The time limit on a worker's reading and drawing, without long waits: the
// pictures here are given far less time than they take (a thousand blurred
// rectangles take librsvg tens of seconds at 512 x 512, and a fraction of a
// second at 4 x 4). The worker past the limit is ended, not left running, so
// the next decode of the picture does not wait for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InProcessPicture.h"
#include "SvgDecoderFixture.h"
#include "WorkerProcesses.h"

namespace svgimage_test {
namespace {

using std::chrono::milliseconds;

// A blurred rectangle drawn again by `uses` <use> elements.
std::string ManyBlurred(int uses) {
  std::string content = R"(<filter id="b"><feGaussianBlur stdDeviation="40"/></filter>)"
                        R"svg(<rect id="r" width="4000" height="4000" fill="red" filter="url(#b)"/>)svg";
  for (int i = 0; i < uses; ++i) {
    content += R"(<use href="#r"/>)";
  }
  return Svg(R"(width="512" height="512")", content);
}

// A decode past the limit fails with its reason and its worker is gone when
// the decode returns; the picture then decodes at once (at a size it draws
// in time), as does the next picture.
TEST(DrawingTimeLimitTest, AWorkerPastTheLimitIsEndedAndThePictureDecodesAgainAtOnce) {
  InProcessPicture picture(milliseconds(2000));
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(picture.Load(ManyBlurred(1000), width, height)) << picture.LastLogLine();
  const std::vector<pid_t> drawing = ChildrenRunning(BuiltWorkerProgram());
  ASSERT_EQ(drawing.size(), 1u);

  std::vector<uint8_t> pixels(512 * 512 * 4, 0);
  EXPECT_FALSE(picture.DecodeAgain(pixels, 512, 512));
  EXPECT_EQ(picture.LastLogLine(), "Decode: Drawing the SVG took longer than 2 s; giving up");
  EXPECT_EQ(picture.GetHost().Log().Lines().back().level, ADDON_LOG_ERROR);
  EXPECT_EQ(ChildrenRunning(BuiltWorkerProgram()), std::vector<pid_t>()) << "the late drawing runs on";
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t byte) { return byte == 0; }))
      << "a failed decode wrote into the buffer";

  pixels.assign(4 * 4 * 4, 0);
  ASSERT_TRUE(picture.DecodeAgain(pixels, 4, 4)) << picture.LastLogLine();
  EXPECT_EQ(pixels[2], pixels[3]) << "premultiplied red";
  EXPECT_NE(pixels[3], 0);

  ASSERT_TRUE(picture.LoadAndDecode(kHalfRed, 2, 2, pixels)) << picture.LastLogLine();
  const std::vector<uint8_t> halfRed = {0, 0, 0x80, 0x80};
  EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), halfRed);
}

// A picture without a size of its own is measured by its drawing, which
// lays out all its text (a run of 20000 letters without a space takes
// librsvg many seconds): reading it runs under the time limit too.
TEST(DrawingTimeLimitTest, ReadingAPictureWithoutASizeIsBoundedByTheLimit) {
  InProcessPicture picture(milliseconds(2000));
  uint32_t width = 0, height = 0;
  EXPECT_FALSE(picture.Load(Svg("", "<text y=\"20\">" + std::string(20000, 'x') + "</text>"), width, height));
  EXPECT_EQ(picture.LastLogLine(), "LoadImageFromMemory: Reading the SVG took longer than 2 s; giving up");
  EXPECT_EQ(ChildrenRunning(BuiltWorkerProgram()), std::vector<pid_t>());
}

}  // namespace
}  // namespace svgimage_test
