// modplay FILE [--seconds N] [--wav OUT.wav]
// Plays a MOD, S3M or XM module through the support library's audio mixer
// at 48 kHz into a 16-bit stereo WAV file (default: FILE's name with .wav,
// in the current folder), for the song's length or N seconds.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/audio_mixer.h"
#include "audio/conversion/float_to_s16.h"
#include "tracker/module.h"
#include "tracker/replay.h"
#include "wav_file.h"

namespace {

constexpr unsigned kRate = 48000;
constexpr size_t kBlockFrames = 800;  // one video frame at 60 Hz
constexpr double kLongestDefault = 600.0;

struct Options {
    std::string input;
    std::string output;
    double seconds = -1;
};

bool parse(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            options->seconds = std::strtod(argv[++i], &end);
            if (*end || options->seconds <= 0) {
                return false;
            }
        } else if (arg == "--wav" && i + 1 < argc) {
            options->output = argv[++i];
        } else if (arg.rfind("--", 0) == 0 || !options->input.empty()) {
            return false;
        } else {
            options->input = arg;
        }
    }
    if (options->output.empty() && !options->input.empty()) {
        std::string base = options->input.substr(options->input.find_last_of('/') + 1);
        options->output = base.substr(0, base.rfind('.')) + ".wav";
    }
    return !options->input.empty();
}

// Heap copy of the file, since audio_mixer_destroy frees module bytes.
char* read_file(const std::string& path, int32_t* size) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return nullptr;
    }
    std::vector<char> bytes;
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    std::fclose(file);
    if (bytes.size() > 0x7FFFFFFF) {
        return nullptr;
    }
    auto* data = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (data) {
        std::memcpy(data, bytes.data(), bytes.size());
        *size = static_cast<int32_t>(bytes.size());
    }
    return data;
}

// The song's length in seconds, up to the first replayed row.
double song_seconds(const char* data, int32_t size) {
    char message[kModuleMessageSize] = "";
    const module_data md = {data, size};
    struct module* mod = module_load(&md, message);
    replay* rep = mod ? new_replay(mod, kRate, 1) : nullptr;
    const double seconds = rep ? static_cast<double>(replay_calculate_duration(rep)) / kRate : 0;
    dispose_replay(rep);
    dispose_module(mod);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr, "usage: modplay FILE [--seconds N] [--wav OUT.wav]\n");
        return 2;
    }
    int32_t size = 0;
    char* data = read_file(options.input, &size);
    if (!data) {
        std::fprintf(stderr, "modplay: cannot read %s\n", options.input.c_str());
        return 1;
    }
    audio_mixer_init(kRate);
    audio_mixer_sound_t* sound = audio_mixer_load_mod(data, size);
    audio_mixer_voice_t* voice = sound ? audio_mixer_play(sound, true, 1.0f, nullptr, 0, nullptr) : nullptr;
    if (!voice) {
        std::fprintf(stderr, "modplay: cannot play %s\n", options.input.c_str());
        audio_mixer_destroy(sound);
        return 1;
    }
    const double seconds = options.seconds > 0 ? options.seconds : std::min(song_seconds(data, size), kLongestDefault);
    WavFile wav;
    if (!wav.open(options.output, kRate)) {
        std::fprintf(stderr, "modplay: cannot write %s\n", options.output.c_str());
        audio_mixer_done();
        audio_mixer_destroy(sound);
        return 1;
    }
    const auto total = static_cast<size_t>(seconds * kRate);
    std::vector<float> mix(kBlockFrames * 2);
    std::vector<int16_t> pcm(kBlockFrames * 2);
    bool ok = true;
    for (size_t done = 0; done < total && ok;) {
        const size_t frames = std::min(kBlockFrames, total - done);
        std::fill(mix.begin(), mix.end(), 0.0f);
        audio_mixer_mix(mix.data(), frames, 0.0f, false);
        convert_float_to_s16(pcm.data(), mix.data(), frames * 2);
        ok = wav.write(pcm.data(), frames);
        done += frames;
        if (done * 10 / total != (done - frames) * 10 / total) {
            std::fprintf(stderr, "\rmodplay: %s %.1f / %.1f s", options.input.c_str(),
                         static_cast<double>(done) / kRate, seconds);
        }
    }
    std::fprintf(stderr, "\n");
    ok = wav.close() && ok;
    audio_mixer_done();
    audio_mixer_destroy(sound);
    if (!ok) {
        std::fprintf(stderr, "modplay: cannot write %s\n", options.output.c_str());
        return 1;
    }
    std::printf("modplay: wrote %s (%.1f s at %u Hz)\n", options.output.c_str(), seconds, kRate);
    return 0;
}
