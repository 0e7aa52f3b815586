// Sound effects: how far each frame plays them, their volume arithmetic,
// restarts, the retrigger gaps of engine events and the event ring.
#include <gtest/gtest.h>

#include <vector>

#include "blastra_sound.h"
#include "engine_memory.h"
#include "fake_front_end.h"
#include "sound_effects.h"
#include "sound_events.h"

namespace blastra::testing {
namespace {

using namespace layout;

constexpr uint32_t kFrame = 800;

// Mixes one frame of the playing effects at full volume into silence.
std::vector<int16_t> mix_one_frame() {
  std::vector<int16_t> out(2 * kFrame, 0);
  mix_effects(out.data(), kFrame, 100);
  return out;
}

class SoundEffects : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(front_end_.Start()); }

  // An engine event of effect `id` as the engine posts it, then the front
  // end's sound step of the frame (without an engine frame, so nothing
  // else is posted).
  void post_and_schedule(uint8_t id) {
    postSound(id, kCentrePan, 40);
    blastra_sound();
  }

  FakeFrontEnd front_end_;
};

TEST_F(SoundEffects, ALongEffectPlaysAFrameAtATimeUntilItsEnd) {
  ASSERT_EQ(wave[kEffectSlidingBombStops].frames, 3108u);
  restart_effect(kEffectSlidingBombStops);
  const uint64_t expected_left[] = {2308, 1508, 708, 0};
  std::vector<int16_t> heard;
  for (uint64_t left : expected_left) {
    const std::vector<int16_t> frame = mix_one_frame();
    heard.insert(heard.end(), frame.begin(), frame.end());
    EXPECT_EQ(effect_remaining(kEffectSlidingBombStops), left);
  }
  const int16_t* pcm = wave[kEffectSlidingBombStops].pcm;
  EXPECT_EQ(std::vector<int16_t>(heard.begin(), heard.begin() + 2 * 3108), std::vector<int16_t>(pcm, pcm + 2 * 3108));
  EXPECT_EQ(std::vector<int16_t>(heard.begin() + 2 * 3108, heard.end()), std::vector<int16_t>(2 * 92, 0))
      << "the fourth frame ends in silence";
}

TEST_F(SoundEffects, ARestartPlaysFromTheBeginning) {
  restart_effect(kEffectBonusTaken);
  const std::vector<int16_t> first = mix_one_frame();
  mix_one_frame();
  restart_effect(kEffectBonusTaken);
  EXPECT_EQ(effect_remaining(kEffectBonusTaken), wave[kEffectBonusTaken].frames);
  EXPECT_EQ(mix_one_frame(), first);
}

TEST(EffectSamples, VolumeAndSaturation) {
  struct Case {
    int16_t before;
    int16_t pcm;
    int volume;
    int16_t after;
  };
  const Case cases[] = {
      {0, 1001, 50, 500},          {0, -1001, 50, -500},        {100, 3, 33, 100},
      {0, -3, 33, 0},              {32000, 32767, 100, 32767},  {-32000, -32768, 100, -32768},
      {1234, 20000, 0, 1234},      {-5, 7, 100, 2},
  };
  for (const Case& c : cases) {
    int16_t out = c.before;
    add_effect_samples(&out, &c.pcm, 1, c.volume);
    EXPECT_EQ(out, c.after) << c.before << " + " << c.volume << "% of " << c.pcm;
  }
}

TEST_F(SoundEffects, EngineEventsWithinTheRetriggerGapAreDropped) {
  struct Case {
    EffectId effect;
    int frames_apart;
    bool second_plays;
  };
  const Case cases[] = {
      {kEffectSlidingBombStops, 1, false}, {kEffectSlidingBombStops, 29, false}, {kEffectSlidingBombStops, 30, true},
      {kEffectBonusTaken, 4, false},       {kEffectBonusTaken, 5, true},         {kEffectJump, 29, false},
      {kEffectBombPushed, 30, true},       {kEffectStartRefused, 5, false},      {kEffectExplosion, 5, true},
  };
  for (const Case& c : cases) {
    // A fresh core each time: the gaps are the ones its start sets.
    front_end_.Stop();
    ASSERT_TRUE(front_end_.Start());
    post_and_schedule(static_cast<uint8_t>(c.effect));
    ASSERT_EQ(effect_remaining(c.effect), wave[c.effect].frames);
    for (int frame = 1; frame < c.frames_apart; ++frame) blastra_sound();
    mix_one_frame();
    post_and_schedule(static_cast<uint8_t>(c.effect));
    EXPECT_EQ(effect_remaining(c.effect) == wave[c.effect].frames, c.second_plays)
        << "effect " << c.effect << ", " << c.frames_apart << " frames apart";
  }
}

TEST_F(SoundEffects, TheRingEntrysLowNibbleNamesTheEffect) {
  const uint32_t write = get(soundRingWrite);
  set(soundRing, write, 0x23);
  set(soundRing, write + 1, 40);
  set(soundRingWrite, (write + 2) % soundRing.size);
  blastra_sound();
  EXPECT_EQ(effect_remaining(kEffectBounce), wave[kEffectBounce].frames);
  EXPECT_EQ(effect_remaining(kEffectSlidingBombStops), 0u) << "the pan nibble is no id";
}

// Thirteen events of one frame are all heard; a fourteenth would bring the
// ring's write offset back to where the front end reads, and the frame's
// events would look like none.
TEST_F(SoundEffects, ThirteenEventsOfOneFrameAreAllHeard) {
  const uint8_t ids[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  for (uint8_t id : ids) postSound(id, kCentrePan, 40);
  blastra_sound();
  for (uint8_t id : ids) EXPECT_EQ(effect_remaining(id), wave[id].frames) << int{id};
}

// A running round of two players, on the clock, unpaused and healthy.
void running_round() {
  set(gameMode, kGameModeRunning);
  set(gamePhase, kPhaseRunning);
  set(playerCount, 2);
  set(playerState, 0, kAlive);
  set(timeLeft, 0x0130);
  set(pauseState, 0);
  set(playerDisease, 0, 0);
}

// The front end's own sounds: each starts on the frame its moment comes and
// is not started again while the moment lasts.
TEST_F(SoundEffects, TheFrontEndsOwnMomentsSoundOnceWhenTheyCome) {
  const struct {
    const char* name;
    void (*before)();
    void (*moment)();
    EffectId effect;
  } cases[] = {
      {"draw", running_round, [] { set(gamePhase, kPhaseDraw); }, kEffectDrawGame},
      {"round won", running_round, [] { set(gamePhase, kPhaseRoundWon); }, kEffectRoundWon},
      {"apocalypse soon", running_round, [] { set(timeLeft, 0x0002); }, kEffectApocalypseSoon},
      {"pause", running_round, [] { set(pauseState, 4); }, kEffectGamePaused},
      {"un-pause",
       [] {
         running_round();
         set(pauseState, 4);
       },
       [] { set(pauseState, 0); }, kEffectCursor},
      {"sickness", running_round, [] { set(playerDisease, 0, 1); }, kEffectDisease},
  };
  for (const auto& c : cases) {
    front_end_.Stop();
    ASSERT_TRUE(front_end_.Start());
    c.before();
    blastra_sound();
    blastra_sound();
    EXPECT_EQ(effect_remaining(c.effect), 0u) << c.name << ": silent before";
    c.moment();
    blastra_sound();
    EXPECT_EQ(effect_remaining(c.effect), wave[c.effect].frames) << c.name;
    mix_one_frame();
    blastra_sound();
    EXPECT_EQ(effect_remaining(c.effect), wave[c.effect].frames - kFrame) << c.name << ": not again while it lasts";
  }
}

}  // namespace
}  // namespace blastra::testing
