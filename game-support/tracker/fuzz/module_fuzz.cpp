// Loads any bytes as a module and, when they load, replays a few seconds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tracker/module.h"
#include "tracker/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // The 4 MiB limit bounds the work per input and keeps the narrowing of size to int32_t exact.
    if (size > (1u << 22)) {
        return 0;
    }
    const module_data data = {reinterpret_cast<const char*>(bytes), static_cast<int32_t>(size)};
    char message[kModuleMessageSize] = "";
    struct module* mod = module_load(&data, message);
    if (!mod) {
        return 0;
    }
    constexpr int32_t kRate = 8000;
    replay* rep = new_replay(mod, kRate, 1);
    if (rep) {
        replay_calculate_duration(rep);
        std::vector<int32_t> buffer(static_cast<size_t>(replay_mix_buf_len(rep)));
        int64_t rendered = 0;
        // The tick limit is a second bound for ticks that yield few frames: 24000 frames take 2000
        // ticks of 12.
        for (int32_t ticks = 0; rendered < 3 * kRate && ticks < 2000; ++ticks) {
            const int32_t frames = replay_get_audio(rep, buffer.data(), 0);
            rendered += frames;
        }
        replay_seek(rep, kRate);
        // The replay refers to the module, so it is freed first.
        dispose_replay(rep);
    }
    dispose_module(mod);
    return 0;
}
