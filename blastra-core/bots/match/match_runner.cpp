/*
 * Drives the core through a whole libretro session: callbacks, init, load, one retro_run per
 * frame, unload and deinit. Before each frame the PadPlayer's buttons go into pad_buttons, where
 * the input callback finds them; afterwards the observer reads the engine, the optional timing
 * runs and the watcher may stop the match.
 */
#include "match_runner.h"

#include <chrono>
#include <vector>

#include "accessors.h"
#include "computer_players.h"
#include "core_variables.h"
#include "environment.h"
#include "libretro.h"
#include "pad_player.h"

namespace blastra::bots {
namespace {

constexpr const char* kLevelNames[] = {"Candy", "Penguins", "Pink", "Jungle", "Board", "Soccer", "Sky", "Aliens"};

// Global because libretro's input callback carries no user pointer.
uint16_t pad_buttons = 0;

void onVideo(const void*, unsigned, unsigned, size_t) {}
void onAudioSample(int16_t, int16_t) {}
// Reports all frames as consumed.
size_t onAudioBatch(const int16_t*, size_t frames) { return frames; }
void onInputPoll() {}
int16_t onInputState(unsigned port, unsigned device, unsigned index, unsigned id) {
  if (port != 0 || device != RETRO_DEVICE_JOYPAD || index != 0) return 0;
  if (id == RETRO_DEVICE_ID_JOYPAD_MASK) return static_cast<int16_t>(pad_buttons);
  // Only ids 0 to 15 have a bit in the mask; a larger shift would be meaningless.
  return id < 16 ? (pad_buttons >> id) & 1 : 0;
}

// Runs the computer players' step once more on the state the frame left,
// from cold shared caches as in the frame itself, and undoes what it did.
double timeComputerStep() {
  std::vector<uint8_t> state(retro_serialize_size());
  retro_serialize(state.data(), state.size());
  retro_unserialize(state.data(), state.size());
  const auto start = std::chrono::steady_clock::now();
  blastra_tick_ai();
  const auto end = std::chrono::steady_clock::now();
  // Takes back the extra step, so that a timed match goes on as an untimed one would.
  retro_unserialize(state.data(), state.size());
  return std::chrono::duration<double, std::micro>(end - start).count();
}

}  // namespace

MatchResult playMatch(const MatchSetup& setup, const FrameWatcher& watcher) {
  retrorun::CoreVariables variables({{"blastra-levelselect", kLevelNames[setup.level % 8]},
                                     {"blastra-musicvolume", "0"},
                                     {"blastra-sfxvolume", "0"}});
  // Has to outlive retro_deinit, since the core may call the environment until then.
  retrorun::Environment environment({}, &variables);
  environment.Activate();
  retro_set_environment(&retrorun::Environment::Callback);
  retro_init();
  retro_set_video_refresh(onVideo);
  retro_set_audio_sample(onAudioSample);
  retro_set_audio_sample_batch(onAudioBatch);
  retro_set_input_poll(onInputPoll);
  retro_set_input_state(onInputState);
  MatchResult result;
  // A failed load skips play but still reaches retro_deinit, and the result stays at 0 rounds.
  if (retro_load_game(nullptr)) {
    PadPlayer pad(setup);
    MatchObserver observer;
    const uint64_t lastFrame = pad.startFrame() + setup.frameLimit;
    for (uint64_t frame = 1; frame <= lastFrame && result.rounds < setup.rounds; ++frame) {
      // isGameActive still tells the state the previous frame left.
      pad_buttons = pad.buttons(frame, isGameActive() != 0);
      retro_run();
      if (frame > pad.startFrame()) ++result.frames;
      observer.afterFrame(result);
      if (setup.timeComputerStep && isGameActive()) result.computerStepMicroseconds.push_back(timeComputerStep());
      if (watcher && !watcher(frame)) break;
    }
    retro_unload_game();
  }
  retro_deinit();
  pad_buttons = 0;
  return result;
}

}  // namespace blastra::bots
