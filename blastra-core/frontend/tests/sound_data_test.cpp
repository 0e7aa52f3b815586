// The sound the core carries: effect blocks of exactly their lengths, and
// for every music slot a module of the slot's format that our tracker
// loads and that plays for at least a minute before it starts over.
#include <gtest/gtest.h>

#include <cstring>

#include "music_slots.h"
#include "sound_data.h"
#include "sound_effects.h"
#include "tracker/module.h"
#include "tracker/replay.h"

namespace blastra::testing {
namespace {

// The pointer difference counts 16-bit samples while the lengths count stereo frames, hence the
// factor 2: an effect of 3108 frames must span 6216 samples.
TEST(SoundData, EveryEffectBlockHoldsItsLength) {
  const int16_t* const ends[kEffectCount] = {wav0_end,  wav1_end,  wav2_end,  wav3_end,  wav4_end,  wav5_end,
                                             wav6_end,  wav7_end,  wav8_end,  wav9_end,  wav10_end, wav11_end,
                                             wav12_end, wav13_end, wav14_end, wav15_end, wav16_end, wav17_end,
                                             wav18_end, wav19_end, wav20_end};
  for (uint32_t id = 0; id < kEffectCount; ++id)
    EXPECT_EQ(ends[id] - wave[id].pcm, 2 * static_cast<ptrdiff_t>(kEffectLengths[id])) << "effect " << id;
}

// The table is in slot order and must agree with kMusicSlotIsXm, which picks the format checks for
// each slot.
TEST(SoundData, EveryMusicSlotHoldsALongModuleOfItsFormat) {
  const struct {
    const uint8_t* bytes;
    uint32_t length;
  } modules[kMusicSlotCount] = {
      {SOUND_MUSIC0_XM, SOUND_MUSIC0_XM_len},   {SOUND_MUSIC1_MOD, SOUND_MUSIC1_MOD_len},
      {SOUND_MUSIC2_MOD, SOUND_MUSIC2_MOD_len}, {SOUND_MUSIC3_MOD, SOUND_MUSIC3_MOD_len},
      {SOUND_MUSIC4_MOD, SOUND_MUSIC4_MOD_len}, {SOUND_MUSIC5_XM, SOUND_MUSIC5_XM_len},
      {SOUND_MUSIC6_MOD, SOUND_MUSIC6_MOD_len}, {SOUND_MUSIC7_XM, SOUND_MUSIC7_XM_len},
      {SOUND_MUSIC8_MOD, SOUND_MUSIC8_MOD_len}, {SOUND_MUSIC9_XM, SOUND_MUSIC9_XM_len},
      {SOUND_MUSIC10_MOD, SOUND_MUSIC10_MOD_len},
  };
  constexpr int32_t kRate = 48000;
  for (uint32_t slot = 0; slot < kMusicSlotCount; ++slot) {
    const uint8_t* bytes = modules[slot].bytes;
    // A MOD signature ends at byte 1080 + 4 = 1084, so this keeps the header reads below inside
    // the data for both formats.
    ASSERT_GT(modules[slot].length, 1084u) << "slot " << slot;
    if (kMusicSlotIsXm[slot]) {
      EXPECT_EQ(std::memcmp(bytes, "Extended Module: ", 17), 0) << "slot " << slot;
      // The XM version is stored low byte first: 0x04 then 0x01 reads as 0x0104.
      EXPECT_EQ(bytes[58] | bytes[59] << 8, 0x0104) << "slot " << slot;
    } else {
      EXPECT_EQ(std::memcmp(bytes + 1080, "M.K.", 4), 0) << "slot " << slot;
    }
    // Starts empty and is printed if loading fails, so the loader's reason shows up in the test
    // output.
    char message[kModuleMessageSize] = "";
    const module_data data = {reinterpret_cast<const char*>(bytes), static_cast<int32_t>(modules[slot].length)};
    module* mod = module_load(&data, message);
    ASSERT_NE(mod, nullptr) << "slot " << slot << ": " << message;
    if (!kMusicSlotIsXm[slot]) {
      EXPECT_EQ(mod->num_channels, static_cast<int32_t>(kModChannels)) << "slot " << slot;
    }
    ::replay* rep = new_replay(mod, kRate, 1);
    ASSERT_NE(rep, nullptr);
    // The duration is counted in samples at the given rate, so a minute is 60 * 48000 = 2880000.
    EXPECT_GE(replay_calculate_duration(rep), 60 * kRate) << "slot " << slot;
    // The replay was made from the module, so it is disposed of first.
    dispose_replay(rep);
    dispose_module(mod);
  }
}

}  // namespace
}  // namespace blastra::testing
