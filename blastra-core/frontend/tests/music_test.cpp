// The music: which slot plays for which level, the Christmas menu tune,
// the music volume, and a restart of the core while music plays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "accessors.h"
#include "audio/audio_mixer.h"
#include "fake_front_end.h"
#include "music_player.h"

namespace blastra::testing {
namespace {

constexpr int kMenu = -1;

// Drives the music player directly, without a core. The mixer has to exist before the music is
// loaded into it, and the teardown runs in the opposite order.
class MusicSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    audio_mixer_init(48000);
    // A failure here keeps the test body from running, but TearDown still runs.
    ASSERT_TRUE(music_load());
  }
  void TearDown() override {
    music_free();
    audio_mixer_done();
  }
};

TEST_F(MusicSlots, GamesCycleThroughTheGameSlotsAndTheMenuKeepsItsOwn) {
  struct Step {
    int level;
    bool christmas;
    int slot;
  };
  // Games use slots 2 to 10 in turn, whatever the level number: nine level changes reach slot 10
  // and the next wraps to 2. The menu does not restart the cycle, so level 5 then gets slot 3.
  // Following level 5 again keeps 3, and the Christmas flag changes only the menu's slot.
  const Step steps[] = {
      {kMenu, false, 0}, {0, false, 2}, {1, false, 3}, {0, false, 4},  {1, false, 5}, {0, false, 6},
      {1, false, 7},     {0, false, 8}, {1, false, 9}, {0, false, 10}, {1, false, 2}, {kMenu, false, 0},
      {5, false, 3},     {5, false, 3}, {kMenu, true, 1}, {2, true, 4},
  };
  for (const Step& step : steps) {
    music_follow_level(step.level, step.christmas, 1.0f);
    EXPECT_EQ(music_playing_slot(), step.slot) << "level " << step.level;
  }
}

LocalDate christmas_eve() { return {12, 24}; }
LocalDate late_november() { return {11, 30}; }

TEST(MusicInTheMenu, TheChristmasTunePlaysFromThe20thTo31stOfDecember) {
  struct Case {
    LocalDateSource date;
    int slot;
  };
  for (const Case& c : {Case{christmas_eve, 1}, Case{late_november, 0}}) {
    // The date is fixed before the core starts, so the first menu tune already follows it.
    setLocalDateSource(c.date);
    FakeFrontEnd front_end;
    ASSERT_TRUE(front_end.Start());
    front_end.RunFrames(1);
    EXPECT_EQ(music_playing_slot(), c.slot);
  }
  // Removes the fixed date so that it does not carry over into later tests.
  setLocalDateSource(nullptr);
}

// The root mean square over both channels: samples 3, -3, 3, -3 give 3. An empty list gives 0
// instead of a division by zero.
double rms(const std::vector<int16_t>& samples) {
  double sum = 0.0;
  for (int16_t sample : samples) sum += static_cast<double>(sample) * sample;
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(MusicInTheMenu, AVolumeChangeIsHeardOnTheNextFrame) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  front_end.RunFrames(120);
  // Drops the start-up samples so that the level is measured over the next 30 frames only.
  front_end.ClearAudio();
  front_end.RunFrames(30);
  EXPECT_GT(rms(front_end.audio()), 300.0) << "the menu theme plays";
  front_end.SetOption("blastra-musicvolume", "0");
  front_end.ClearAudio();
  front_end.RunFrames(1);
  // Exactly zero means that the frame holds no non-zero sample, so the old volume may not fade out
  // into it.
  EXPECT_EQ(rms(front_end.audio()), 0.0);
  front_end.SetOption("blastra-musicvolume", "100");
  front_end.ClearAudio();
  front_end.RunFrames(1);
  EXPECT_GT(rms(front_end.audio()), 0.0);
}

// Under the sanitizers this shows that the mixer's voices, the music
// sounds and the mix buffers are released and made again cleanly.
TEST(MusicInTheMenu, PlaysAgainAfterTheCoreIsRestarted) {
  for (int start = 0; start < 2; ++start) {
    FakeFrontEnd front_end;
    ASSERT_TRUE(front_end.Start());
    front_end.RunFrames(60);
    // The date is not fixed in this test, so the expected slot follows the day it runs on.
    EXPECT_EQ(music_playing_slot(), isXmasPeriod() ? 1 : 0) << "start " << start;
    front_end.ClearAudio();
    front_end.RunFrames(10);
    EXPECT_GT(rms(front_end.audio()), 0.0) << "start " << start;
  }
}

}  // namespace
}  // namespace blastra::testing
