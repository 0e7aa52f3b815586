/*
 * Turns embedded module data into mixer sounds and keeps at most one of them looping, picked by
 * the level number handed in each frame. music_load has to run before music_follow_level, which
 * acts on a change of level by stopping the old voice and starting the next. music_free stops the
 * voice before it frees the sounds that voice plays from.
 */
#include "music_player.h"

#include <cstdlib>

#include "audio/audio_mixer.h"
#include "music_slots.h"
#include "sound_data.h"

namespace blastra {
namespace {

// Differs from the menu's -1 and from the game levels, so the first call after loading counts as a
// change and starts the music.
constexpr int kNoLevel = -2;
constexpr int kMenuLevel = -1;

struct EmbeddedModule {
  const uint8_t* bytes;
  const uint32_t* length;
};

const EmbeddedModule kModules[kMusicSlotCount] = {
    {SOUND_MUSIC0_XM, &SOUND_MUSIC0_XM_len},   {SOUND_MUSIC1_MOD, &SOUND_MUSIC1_MOD_len},
    {SOUND_MUSIC2_MOD, &SOUND_MUSIC2_MOD_len}, {SOUND_MUSIC3_MOD, &SOUND_MUSIC3_MOD_len},
    {SOUND_MUSIC4_MOD, &SOUND_MUSIC4_MOD_len}, {SOUND_MUSIC5_XM, &SOUND_MUSIC5_XM_len},
    {SOUND_MUSIC6_MOD, &SOUND_MUSIC6_MOD_len}, {SOUND_MUSIC7_XM, &SOUND_MUSIC7_XM_len},
    {SOUND_MUSIC8_MOD, &SOUND_MUSIC8_MOD_len}, {SOUND_MUSIC9_XM, &SOUND_MUSIC9_XM_len},
    {SOUND_MUSIC10_MOD, &SOUND_MUSIC10_MOD_len},
};

audio_mixer_sound_t* sounds[kMusicSlotCount] = {};
audio_mixer_voice_t* voice = nullptr;
int playing_slot = -1;
int current_level = kNoLevel;
uint32_t last_game_slot = 0;

}  // namespace

bool music_load() {
  music_free();
  current_level = kNoLevel;
  last_game_slot = 0;
  bool loaded = true;
  for (uint32_t slot = 0; slot < kMusicSlotCount; ++slot) {
    // The mixer never writes a module's bytes; they stay in the core.
    sounds[slot] = audio_mixer_load_mod(const_cast<uint8_t*>(kModules[slot].bytes),
                                        static_cast<int32_t>(*kModules[slot].length));
    // A failed module clears the result but not the loop, so the slots after it are still loaded.
    loaded = loaded && sounds[slot] != nullptr;
  }
  return loaded;
}

void music_free() {
  audio_mixer_stop(voice);
  voice = nullptr;
  playing_slot = -1;
  // The module bytes are the core's own: free only the records.
  for (audio_mixer_sound_t*& sound : sounds) {
    std::free(sound);
    sound = nullptr;
  }
}

void music_follow_level(int level, bool christmas, float volume) {
  // Set before the level comparison so that a volume change is heard while the level stays the
  // same.
  audio_mixer_voice_set_volume(voice, volume);
  if (level == current_level) return;
  // Recorded before playing, so a sound the mixer refuses is not tried again until the level
  // changes.
  current_level = level;
  uint32_t slot = christmas ? kChristmasMenuSlot : kMenuSlot;
  if (level != kMenuLevel) {
    // From 0 the next slot is 1, raised to 2; from 10 it is 11 % 11 = 0, again raised to 2. The
    // menu slots are thus skipped.
    slot = (last_game_slot + 1) % kMusicSlotCount;
    if (slot < kFirstGameSlot) slot = kFirstGameSlot;
    last_game_slot = slot;
  }
  audio_mixer_stop(voice);
  voice = audio_mixer_play(sounds[slot], true, volume, nullptr, 0, nullptr);
  playing_slot = voice != nullptr ? static_cast<int>(slot) : -1;
}

int music_playing_slot() { return playing_slot; }

}  // namespace blastra
