// Hands the core states of a running round, with computer players under way,
// patched with arbitrary bytes: the board, bombs, players and the computer
// players' saved bytes are outside input once a front end restores a state.
// A state is refused or plays on, never a crash, a hang or a write outside
// the engine memory.
//
// Input: (offset low, offset high, value) triples patch the state.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "accessors.h"
#include "engine_memory.h"
#include "libretro.h"
#include "match_runner.h"
#include "quiet_front_end.h"

namespace {

using blastra::fuzzing::quiet_environment;

constexpr int kFramesPerInput = 4;

void no_video(const void*, unsigned, unsigned, size_t) {}
size_t no_audio(const int16_t*, size_t frames) { return frames; }
void no_poll() {}
int16_t no_pads(unsigned, unsigned, unsigned, unsigned) { return 0; }

// A state some frames into a round of four computer players and an idle
// pad, with the core started again to play from it.
const std::vector<uint8_t>& round_state() {
  static const std::vector<uint8_t> state = [] {
    blastra::bots::MatchSetup setup;
    setup.computerPlayers = 4;
    setup.frameLimit = 400;
    std::vector<uint8_t> bytes;
    blastra::bots::playMatch(setup, [&bytes](uint64_t) {
      if (!blastra::isGameActive() || blastra::get(blastra::layout::bombCount) < 2) return true;
      bytes.resize(retro_serialize_size());
      retro_serialize(bytes.data(), bytes.size());
      return false;
    });
    retro_set_environment(quiet_environment);
    retro_init();
    retro_set_video_refresh(no_video);
    retro_set_audio_sample_batch(no_audio);
    retro_set_input_poll(no_poll);
    retro_set_input_state(no_pads);
    retro_load_game(nullptr);
    return bytes;
  }();
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& good = round_state();
  if (good.empty()) return 0;
  std::vector<uint8_t> state = good;
  for (size_t i = 0; i + 2 < size; i += 3) {
    const size_t offset = (data[i] | size_t{data[i + 1]} << 8) % state.size();
    state[offset] = data[i + 2];
  }
  if (retro_unserialize(state.data(), state.size())) {
    for (int frame = 0; frame < kFramesPerInput; ++frame) retro_run();
    retro_unserialize(good.data(), good.size());
  }
  return 0;
}
