// The time limit on librsvg's drawing, without long waits: the drawings here
// end at once, wait for the test to let them go, or are given less time than
// they take (a blurred rectangle takes librsvg a tenth of a second and more,
// two dozen of them a second or so, at 512 x 512; at 4 x 4 next to nothing).

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "BoundedDrawing.h"
#include "FailingAllocation.h"
#include "InProcessPicture.h"
#include "SvgDecoderFixture.h"
#include "SvgDocument.h"

namespace svgimage_test {
namespace {

using std::chrono::milliseconds;
using svgimage::BoundedDrawing;
using svgimage::SvgBitmap;
using Outcome = BoundedDrawing::Outcome;

constexpr milliseconds kGenerous(600000);

const std::string kBlurred = Svg(R"(width="512" height="512")",
                                 R"(<filter id="b"><feGaussianBlur stdDeviation="40"/></filter>)"
                                 R"svg(<rect width="4000" height="4000" fill="red" filter="url(#b)"/>)svg");
// A blurred rectangle drawn again by `uses` <use> elements.
std::string ManyBlurred(int uses) {
  std::string content = R"(<filter id="b"><feGaussianBlur stdDeviation="40"/></filter>)"
                        R"svg(<rect id="r" width="4000" height="4000" fill="red" filter="url(#b)"/>)svg";
  for (int i = 0; i < uses; ++i) {
    content += R"(<use href="#r"/>)";
  }
  return Svg(R"(width="512" height="512")", content);
}

const std::string kManyBlurred = ManyBlurred(24);
// Drawn at 512 x 512 in about 2 s here, eight times a quarter second, also
// once librsvg's caches are warm (when the test program runs whole); at
// 4 x 4 in a few milliseconds.
const std::string kLongPastAQuarterSecond = ManyBlurred(100);

SvgBitmap OnePixel() { return SvgBitmap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)); }

// A drawing that holds on until the test lets it go.
std::function<SvgBitmap()> HeldDrawing(const std::shared_future<void>& released) {
  return [released] {
    released.wait();
    return OnePixel();
  };
}

// A drawing that notes that it ran.
std::function<SvgBitmap()> NotedDrawing(bool& ran) {
  return [&ran] {
    ran = true;
    return OnePixel();
  };
}

// A picture for each drawing slot, each leaving a late drawing that holds
// its slot until `released`.
std::vector<std::unique_ptr<BoundedDrawing>> LateDrawingInEverySlot(const std::shared_future<void>& released) {
  std::vector<std::unique_ptr<BoundedDrawing>> pictures;
  for (int i = 0; i < svgimage::kDrawingSlots; ++i) {
    pictures.push_back(std::make_unique<BoundedDrawing>());
    pictures.back()->SetTimeLimit(milliseconds(0));
    EXPECT_EQ(pictures.back()->Draw(HeldDrawing(released)).outcome, Outcome::kPastTimeLimit) << "slot " << i;
  }
  return pictures;
}

// Late drawings of other tests (real ones, given no time) end on their own.
void WaitForNoLateDrawings() {
  while (BoundedDrawing::LateDrawings() > 0) {
    std::this_thread::sleep_for(milliseconds(5));
  }
}

uint32_t FirstWord(const SvgBitmap& bitmap) {
  uint32_t word;
  std::memcpy(&word, bitmap.Row(0), 4);
  return word;
}

TEST(BoundedDrawingTest, ADrawingInTimeGivesItsBitmapAndAFailedOneNone) {
  BoundedDrawing drawing;
  drawing.SetTimeLimit(kGenerous);
  const BoundedDrawing::Result drawn = drawing.Draw(OnePixel);
  EXPECT_EQ(drawn.outcome, Outcome::kDrawn);
  EXPECT_TRUE(drawn.bitmap.Valid());
  const BoundedDrawing::Result failed = drawing.Draw([] { return SvgBitmap(); });
  EXPECT_EQ(failed.outcome, Outcome::kDrawn);
  EXPECT_FALSE(failed.bitmap.Valid());
  const BoundedDrawing::Result threw = drawing.Draw([]() -> SvgBitmap { throw std::bad_alloc(); });
  EXPECT_EQ(threw.outcome, Outcome::kDrawn);
  EXPECT_FALSE(threw.bitmap.Valid());
}

// Memory running out between taking a slot and starting the drawing gives
// no bitmap and the slot back: afterwards kDrawingSlots drawings still run
// at once (given no time, each takes a free slot or fails at once).
TEST(BoundedDrawingTest, NoMemoryToStartADrawingGivesItsSlotBack) {
  WaitForNoLateDrawings();
  BoundedDrawing drawing;
  drawing.SetTimeLimit(kGenerous);
  ASSERT_EQ(drawing.Draw(OnePixel).outcome, Outcome::kDrawn);
  bool ran = false;
  std::function<SvgBitmap()> noted = NotedDrawing(ran);
  {
    FailingAllocations failing;
    EXPECT_NO_THROW({
      const BoundedDrawing::Result failed = drawing.Draw(std::move(noted));
      EXPECT_EQ(failed.outcome, Outcome::kDrawn);
      EXPECT_FALSE(failed.bitmap.Valid());
    });
  }
  EXPECT_FALSE(ran);

  std::promise<void> release;
  const std::vector<std::unique_ptr<BoundedDrawing>> pictures = LateDrawingInEverySlot(release.get_future().share());
  release.set_value();
  WaitForNoLateDrawings();
}

// The caller gives up at once; the drawing keeps what it uses until it ends
// on its own, and then lets go of it. Until then the same picture starts no
// drawing; afterwards it draws again.
TEST(BoundedDrawingTest, ALateDrawingKeepsWhatItUsesAndBlocksItsPictureUntilItEnds) {
  WaitForNoLateDrawings();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto held = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = held;
  BoundedDrawing drawing;
  drawing.SetTimeLimit(milliseconds(0));
  EXPECT_EQ(drawing.Draw([released, held] {
                     released.wait();
                     return OnePixel();
                   }).outcome,
            Outcome::kPastTimeLimit);
  held.reset();
  EXPECT_FALSE(watched.expired()) << "the late drawing still holds what it uses";
  EXPECT_EQ(BoundedDrawing::LateDrawings(), 1);

  bool ran = false;
  EXPECT_EQ(drawing.Draw(NotedDrawing(ran)).outcome, Outcome::kStillDrawing);
  EXPECT_FALSE(ran) << "a second drawing of the picture started beside the late one";

  release.set_value();
  WaitForNoLateDrawings();
  EXPECT_TRUE(watched.expired());
  drawing.SetTimeLimit(kGenerous);
  const BoundedDrawing::Result again = drawing.Draw(OnePixel);
  EXPECT_EQ(again.outcome, Outcome::kDrawn);
  EXPECT_TRUE(again.bitmap.Valid());
}

// Each picture may leave one late drawing, but the process holds at most
// kDrawingSlots of them: past that, drawings fail at once until one ends.
TEST(BoundedDrawingTest, LateDrawingsInTheProcessAreBounded) {
  WaitForNoLateDrawings();
  std::promise<void> release;
  const std::vector<std::unique_ptr<BoundedDrawing>> pictures = LateDrawingInEverySlot(release.get_future().share());
  ASSERT_EQ(BoundedDrawing::LateDrawings(), svgimage::kDrawingSlots);

  BoundedDrawing another;
  another.SetTimeLimit(kGenerous);
  bool ran = false;
  EXPECT_EQ(another.Draw(NotedDrawing(ran)).outcome, Outcome::kTooManyLate);
  EXPECT_FALSE(ran);

  release.set_value();
  WaitForNoLateDrawings();
  EXPECT_EQ(another.Draw(OnePixel).outcome, Outcome::kDrawn);
  pictures.front()->SetTimeLimit(kGenerous);
  EXPECT_EQ(pictures.front()->Draw(OnePixel).outcome, Outcome::kDrawn);
}

// A drawing that notes how many drawings run beside it (the most at once in
// `most`) and holds on until `released` is set.
std::function<SvgBitmap()> CountedDrawing(std::atomic<int>& running, std::atomic<int>& most,
                                          const std::shared_future<void>& released) {
  return [&running, &most, released] {
    const int now = ++running;
    int seen = most.load();
    while (seen < now && !most.compare_exchange_weak(seen, now)) {
    }
    released.wait();
    --running;
    return OnePixel();
  };
}

// Drawings in time hold slots too: while kDrawingSlots of them run, six
// pictures drawing at once on threads of their own, given no time, start
// none beside them (and so none can be left running late); a drawing waiting
// for a slot starts as soon as one is freed.
TEST(BoundedDrawingTest, DrawingsAtOnceNeverPassTheSlots) {
  WaitForNoLateDrawings();
  std::atomic<int> running{0};
  std::atomic<int> most{0};
  std::vector<std::promise<void>> releases(svgimage::kDrawingSlots);
  std::vector<std::unique_ptr<BoundedDrawing>> holders;
  std::vector<Outcome> held(svgimage::kDrawingSlots, Outcome::kPastTimeLimit);
  std::vector<std::thread> holding;
  for (int i = 0; i < svgimage::kDrawingSlots; ++i) {
    holders.push_back(std::make_unique<BoundedDrawing>());
    holders.back()->SetTimeLimit(kGenerous);
    holding.emplace_back([&, i, released = releases[i].get_future().share()] {
      held[i] = holders[i]->Draw(CountedDrawing(running, most, released)).outcome;
    });
  }
  while (running.load() < svgimage::kDrawingSlots) {
    std::this_thread::sleep_for(milliseconds(1));
  }

  std::promise<void> releaseOthers;
  const std::shared_future<void> othersReleased = releaseOthers.get_future().share();
  std::vector<Outcome> outcomes(6, Outcome::kDrawn);
  std::vector<std::thread> others;
  for (size_t i = 0; i < outcomes.size(); ++i) {
    others.emplace_back([&, i] {
      BoundedDrawing picture;
      picture.SetTimeLimit(milliseconds(0));
      outcomes[i] = picture.Draw(CountedDrawing(running, most, othersReleased)).outcome;
    });
  }
  for (std::thread& thread : others) {
    thread.join();
  }
  EXPECT_EQ(most.load(), svgimage::kDrawingSlots);
  EXPECT_EQ(BoundedDrawing::LateDrawings(), 0);
  for (const Outcome outcome : outcomes) {
    EXPECT_EQ(outcome, Outcome::kNoFreeSlot);
  }

  BoundedDrawing waiting;
  waiting.SetTimeLimit(kGenerous);
  Outcome waited = Outcome::kPastTimeLimit;
  std::thread waiter([&] { waited = waiting.Draw(CountedDrawing(running, most, othersReleased)).outcome; });
  releaseOthers.set_value();
  releases[0].set_value();
  waiter.join();
  EXPECT_EQ(waited, Outcome::kDrawn);
  releases[1].set_value();
  for (std::thread& thread : holding) {
    thread.join();
  }
  EXPECT_EQ(held, std::vector<Outcome>(svgimage::kDrawingSlots, Outcome::kDrawn));
  EXPECT_EQ(most.load(), svgimage::kDrawingSlots);
  WaitForNoLateDrawings();
}

// Six pictures that take librsvg long, decoded at once on threads of their
// own with a short limit, leave at most kDrawingSlots drawings running late
// (however fast the machine draws them).
TEST(BoundedDrawingTest, SlowPicturesDecodedAtOnceLeaveAtMostTheSlotsLate) {
  WaitForNoLateDrawings();
  std::vector<Outcome> outcomes(6, Outcome::kDrawn);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < outcomes.size(); ++i) {
    threads.emplace_back([&outcomes, i] {
      auto document = svgimage::SvgDocument::LoadFromData(reinterpret_cast<const uint8_t*>(kManyBlurred.data()),
                                                          kManyBlurred.size(), nullptr, milliseconds(200));
      ASSERT_TRUE(document);
      outcomes[i] = document->RenderToBitmap(512, 512).outcome;
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_LE(BoundedDrawing::LateDrawings(), svgimage::kDrawingSlots);
  EXPECT_LE(std::count(outcomes.begin(), outcomes.end(), Outcome::kPastTimeLimit), svgimage::kDrawingSlots);
  WaitForNoLateDrawings();
}

// The document goes at once while its drawing runs on with its handle
// (AddressSanitizer sees a handle freed under the drawing); other documents
// draw as before.
TEST(BoundedDrawingTest, ADocumentCanGoWhileItsLateDrawingRunsOn) {
  WaitForNoLateDrawings();
  auto slow = svgimage::SvgDocument::LoadFromData(reinterpret_cast<const uint8_t*>(kBlurred.data()), kBlurred.size(),
                                                  nullptr, milliseconds(0));
  ASSERT_TRUE(slow);
  EXPECT_EQ(slow->RenderToBitmap(512, 512).outcome, Outcome::kPastTimeLimit);
  slow.reset();
  auto plain =
      svgimage::SvgDocument::LoadFromData(reinterpret_cast<const uint8_t*>(kHalfRed.data()), kHalfRed.size());
  ASSERT_TRUE(plain);
  const BoundedDrawing::Result drawn = plain->RenderToBitmap(2, 2);
  ASSERT_EQ(drawn.outcome, Outcome::kDrawn);
  ASSERT_TRUE(drawn.bitmap.Valid());
  EXPECT_EQ(FirstWord(drawn.bitmap), 0x80800000u);
}

// A decode past the limit fails with its reason; while its drawing runs on,
// decodes of the picture fail at once with theirs; once it has ended, the
// picture decodes again (at a size it draws in time); the next picture
// decodes.
TEST(DrawingTimeLimitTest, APictureDecodesAgainOnceItsLateDrawingHasEnded) {
  WaitForNoLateDrawings();
  InProcessPicture picture(milliseconds(250));
  std::vector<uint8_t> pixels;
  EXPECT_FALSE(picture.LoadAndDecode(kLongPastAQuarterSecond, 512, 512, pixels));
  ASSERT_FALSE(picture.GetHost().Log().Lines().empty());
  EXPECT_EQ(picture.GetHost().Log().Lines().back().text, "Decode: Drawing the SVG took longer than 0.25 s; giving up");
  EXPECT_EQ(picture.GetHost().Log().Lines().back().level, ADDON_LOG_ERROR);

  pixels.assign(4 * 4 * 4, 0);
  EXPECT_FALSE(picture.DecodeAgain(pixels, 4, 4));
  EXPECT_EQ(picture.GetHost().Log().Lines().back().text,
            "Decode: An earlier drawing of this SVG past its time limit is still running");

  WaitForNoLateDrawings();
  ASSERT_TRUE(picture.DecodeAgain(pixels, 4, 4));
  EXPECT_EQ(pixels[2], pixels[3]) << "premultiplied red";
  EXPECT_NE(pixels[3], 0);

  InProcessPicture inTime(svgimage::kDrawingTimeLimit);
  ASSERT_TRUE(inTime.LoadAndDecode(kHalfRed, 2, 2, pixels));
  const std::vector<uint8_t> halfRed = {0, 0, 0x80, 0x80};
  EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), halfRed);
  EXPECT_FALSE(inTime.GetHost().Log().Contains(ADDON_LOG_ERROR, ""));
}

// A picture without a size of its own is measured by its drawing, which
// lays out all its text: that runs under the time limit too.
TEST(DrawingTimeLimitTest, MeasuringAPictureWithoutASizeIsBoundedByTheLimit) {
  WaitForNoLateDrawings();
  InProcessPicture picture(milliseconds(0));
  std::vector<uint8_t> pixels;
  EXPECT_FALSE(picture.LoadAndDecode(Svg("", "<text y=\"20\">" + std::string(300, 'x') + "</text>"), 8, 8, pixels));
  ASSERT_FALSE(picture.GetHost().Log().Lines().empty());
  EXPECT_EQ(picture.GetHost().Log().Lines().back().text,
            "LoadImageFromMemory: Refusing SVG data: measuring its drawing took longer than 0 s");
  WaitForNoLateDrawings();
}

}  // namespace
}  // namespace svgimage_test
