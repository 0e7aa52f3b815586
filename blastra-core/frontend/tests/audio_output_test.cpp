// The hand-over of the frame's sound to the front end and the sum of
// effects and music.
#include <gtest/gtest.h>

#include <vector>

#include "audio/conversion/float_to_s16.h"
#include "audio_output.h"
#include "fake_front_end.h"

namespace blastra::testing {
namespace {

// The samples of `frames` frames of a fresh core whose front end takes at
// most `take` frames a call; `calls` gets the number of calls.
std::vector<int16_t> record(size_t take, int frames, int* calls) {
  FrontEndSettings settings;
  settings.audio_take_at_most = take;
  FakeFrontEnd front_end(settings);
  EXPECT_TRUE(front_end.Start());
  front_end.RunFrames(30);
  front_end.ClearAudio();
  front_end.RunFrames(frames);
  *calls = front_end.audio_calls();
  return front_end.audio();
}

TEST(AudioOutput, AFrontEndThatTakesLessIsOfferedTheRest) {
  int calls = 0;
  const std::vector<int16_t> whole = record(SIZE_MAX, 5, &calls);
  EXPECT_EQ(calls, 5);
  ASSERT_EQ(whole.size(), 5u * 800 * 2);
  const std::vector<int16_t> pieces = record(300, 5, &calls);
  EXPECT_EQ(calls, 15) << "300, 300 and 200 frames a video frame";
  EXPECT_EQ(pieces, whole);
}

TEST(AudioOutput, AFrontEndThatTakesNothingEndsTheHandOver) {
  int calls = 0;
  EXPECT_TRUE(record(0, 5, &calls).empty());
  EXPECT_EQ(calls, 5) << "one offer a video frame";
}

TEST(AudioOutput, MusicIsAddedWithSaturation) {
  struct Case {
    int16_t effects;
    float music;
    int16_t after;
  };
  const Case cases[] = {
      {0, 0.5f, 16384}, {20000, 0.5f, 32767}, {-20000, -0.6f, -32768}, {-100, 0.25f, 8092}, {300, 0.0f, 300},
  };
  for (const Case& c : cases) {
    int16_t music = 0;
    convert_float_to_s16(&music, &c.music, 1);
    int16_t out = c.effects;
    add_music_samples(&out, &music, 1);
    EXPECT_EQ(out, c.after) << c.effects << " + " << c.music;
  }
}

}  // namespace
}  // namespace blastra::testing
