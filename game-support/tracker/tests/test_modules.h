// Helpers of the tracker tests: loading bytes, and one-channel tunes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tracker/module.h"
#include "tracker/replay.h"
#include "tune_writer.h"

struct ModuleDeleter {
    void operator()(module* mod) const { dispose_module(mod); }
};
struct ReplayDeleter {
    void operator()(replay* rep) const { dispose_replay(rep); }
};
using ModulePtr = std::unique_ptr<module, ModuleDeleter>;
using ReplayPtr = std::unique_ptr<replay, ReplayDeleter>;

struct LoadResult {
    ModulePtr mod;
    std::string message;
};

inline LoadResult load_bytes(const std::vector<uint8_t>& bytes) {
    char message[kModuleMessageSize] = "";
    const module_data data = {reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size())};
    LoadResult result;
    result.mod.reset(module_load(&data, message));
    result.message = message;
    return result;
}

// A looped sine sample of 32 frames a cycle.
inline tune::Instrument sine_instrument(int volume = 64) {
    tune::Instrument ins;
    ins.name = "sine";
    tune::Sample s;
    s.frames = tune::synth_wave(0, 32, 4, 16000);
    s.loop_start = 0;
    s.loop_length = 128;
    s.volume = volume;
    ins.samples.push_back(s);
    return ins;
}

// A tune of `channels` channels, one 64-row pattern, one sine instrument.
inline tune::Tune one_pattern_tune(int channels = 1, int speed = 6) {
    tune::Tune t;
    t.name = "test";
    t.channels = channels;
    t.speed = speed;
    t.instruments.push_back(sine_instrument());
    t.add_pattern(64);
    t.sequence = {0};
    return t;
}
