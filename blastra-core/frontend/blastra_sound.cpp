#include "blastra_sound.h"

#include "accessors.h"
#include "audio/audio_mixer.h"
#include "audio_output.h"
#include "core_log.h"
#include "core_options.h"
#include "engine_memory.h"
#include "music_player.h"
#include "sound_effects.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kRingEntryBytes = 2;
constexpr uint8_t kEventIdMask = 0x0F;

// A change of game state the front end gives a sound of its own.
struct EdgeSound {
  int (*condition)();
  EffectId effect;
};

constexpr EdgeSound kEdgeSounds[] = {
    {isDrawGame, kEffectDrawGame},           {won, kEffectRoundWon},
    {isApocalypseSoon, kEffectApocalypseSoon}, {isGamePaused, kEffectGamePaused},
    {isGameUnPaused, kEffectCursor},          {playerGotDisease, kEffectDisease},
};

bool edge_seen[sizeof(kEdgeSounds) / sizeof(kEdgeSounds[0])];
bool mixer_started = false;
uint32_t ring_read = 0;

// A condition that turns true restarts its effect. It is asked again
// afterwards: the un-pause and sickness answers are true only once, so
// their bools end false and every change gives one sound.
void play_edge_sounds() {
  for (size_t i = 0; i < sizeof(kEdgeSounds) / sizeof(kEdgeSounds[0]); ++i) {
    if (kEdgeSounds[i].condition() && !edge_seen[i]) {
      edge_seen[i] = true;
      restart_effect(kEdgeSounds[i].effect);
    }
    edge_seen[i] = kEdgeSounds[i].condition() != 0;
  }
}

void drain_sound_ring() {
  while (get(soundRingWrite) != ring_read) {
    const uint32_t id = get(soundRing, ring_read) & kEventIdMask;
    ring_read = (ring_read + kRingEntryBytes) % soundRing.size;
    start_event_effect(id);
  }
}

}  // namespace

bool blastra_load() {
  sound_effects_reset();
  for (bool& seen : edge_seen) seen = false;
  mixer_started = false;
  ring_read = 0;
  if (!music_load()) log_cb()(RETRO_LOG_ERROR, "Out of memory for the music.\n");
  return true;
}

void blastra_sound() {
  play_edge_sounds();
  if (!mixer_started) {
    audio_mixer_init(kSampleRate);
    mixer_started = true;
  }
  count_down_retriggers();
  drain_sound_ring();
  music_follow_level(level(), isXmasPeriod() != 0, core_option_values().musicVolume);
}

void blastra_sound_free() {
  music_free();
  audio_mixer_done();
  mixer_started = false;
}

}  // namespace blastra
