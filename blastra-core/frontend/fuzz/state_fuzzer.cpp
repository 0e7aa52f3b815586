// Hands the core save states patched with arbitrary bytes, as a front end
// would hand over a file it read: a state is refused or runs, never a crash,
// a hang or a write outside the engine memory.
//
// Input: the first byte chooses the state's length (0: 18406 bytes, else
// that many bytes short); then (offset low, offset high, value) triples
// patch a state saved by the core itself.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "libretro.h"
#include "quiet_front_end.h"

namespace {

using blastra::fuzzing::quiet_environment;

constexpr int kFramesPerInput = 4;

const std::vector<uint8_t>& saved_state() {
  static const std::vector<uint8_t> state = [] {
    retro_set_environment(quiet_environment);
    retro_init();
    retro_load_game(nullptr);
    for (int frame = 0; frame < 60; ++frame) retro_run();
    std::vector<uint8_t> bytes(retro_serialize_size());
    retro_serialize(bytes.data(), bytes.size());
    return bytes;
  }();
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& good = saved_state();
  if (size == 0) return 0;
  std::vector<uint8_t> state = good;
  state.resize(good.size() - data[0]);
  for (size_t i = 1; i + 2 < size; i += 3) {
    size_t offset = (data[i] | size_t{data[i + 1]} << 8) % state.size();
    state[offset] = data[i + 2];
  }
  if (retro_unserialize(state.data(), state.size())) {
    for (int frame = 0; frame < kFramesPerInput; ++frame) retro_run();
    retro_unserialize(good.data(), good.size());
  }
  return 0;
}
