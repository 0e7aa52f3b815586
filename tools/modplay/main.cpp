// modplay FILE [--seconds N] [--wav OUT.wav]
// Plays a MOD, S3M or XM module through the support library's audio mixer
// at 48 kHz into a 16-bit stereo WAV file (default: FILE's name with .wav,
// in the current folder), for the song's length or N seconds.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RegularFile.h"
#include "WavWriter.h"
#include "audio/audio_mixer.h"
#include "audio/conversion/float_to_s16.h"
#include "tracker/module.h"
#include "tracker/replay.h"

namespace {

constexpr unsigned kRate = 48000;
constexpr size_t kBlockFrames = 800;  // one video frame at 60 Hz
constexpr double kLongestDefault = 600.0;
// What one WAV file holds at kRate.
constexpr double kLongestWav =
    static_cast<double>(mivu::tools::WavWriter::kMaxDataBytes / mivu::tools::WavWriter::kBytesPerFrame / kRate);
// Modules are small; the mixer takes at most 2 GiB.
constexpr uint64_t kLargestModule = 64 << 20;

constexpr const char* kUsage =
    "usage: modplay FILE [--seconds N] [--wav OUT.wav]\n"
    "Plays a MOD, S3M or XM module through the audio mixer at 48000 Hz into a 16-bit\n"
    "stereo WAV file.\n"
    "  --seconds N    play N seconds (more than 0, at most 22369, what a WAV file holds);\n"
    "                 default: the song's length, at most 600\n"
    "  --wav OUT.wav  the WAV file (default: FILE's name with .wav, in the current folder)\n"
    "  --help         show this text\n"
    "Exit status: 0 written, 1 the module cannot be read, played or written, 2 bad arguments.\n";

struct Options {
    std::string input;
    std::string output;
    double seconds = -1;
    bool help = false;
};

// Empty when the arguments are good, else what is wrong with them.
std::string parse(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options->help = true;
            return "";
        }
        if ((arg == "--seconds" || arg == "--wav") && i + 1 >= argc) {
            return arg + " needs a value";
        }
        if (arg == "--seconds") {
            const std::string value = argv[++i];
            char* end = nullptr;
            options->seconds = std::strtod(value.c_str(), &end);
            if (value.empty() || *end != '\0' || !std::isfinite(options->seconds) || options->seconds <= 0 ||
                options->seconds > kLongestWav) {
                return "--seconds needs a number above 0 and at most " + std::to_string(static_cast<int>(kLongestWav)) +
                       " (what a WAV file holds), not '" + value + "'";
            }
        } else if (arg == "--wav") {
            options->output = argv[++i];
            if (options->output.empty()) {
                return "--wav needs a file name";
            }
        } else if (arg.rfind("-", 0) == 0 && arg.size() > 1) {
            return "unknown option '" + arg + "'";
        } else if (!options->input.empty()) {
            return "only one module can be played, got '" + options->input + "' and '" + arg + "'";
        } else {
            options->input = arg;
        }
    }
    if (options->input.empty()) {
        return "no module given";
    }
    if (options->output.empty()) {
        std::string base = options->input.substr(options->input.find_last_of('/') + 1);
        options->output = base.substr(0, base.rfind('.')) + ".wav";
    }
    // A module named NAME.wav would otherwise be replaced by its own sound.
    std::error_code error;
    if (std::filesystem::equivalent(options->input, options->output, error)) {
        return "the WAV file " + options->output + " would replace the module itself; name another with --wav";
    }
    return "";
}

// The song's length in seconds, up to the first replayed row; 0 when the
// module is unreadable, with the loader's reason in `reason`.
double song_seconds(const std::string& bytes, std::string* reason) {
    char message[kModuleMessageSize] = "not a module the loader knows";
    const module_data md = {bytes.data(), static_cast<int32_t>(bytes.size())};
    struct module* mod = module_load(&md, message);
    if (!mod) {
        *reason = message;
        return 0;
    }
    replay* rep = new_replay(mod, kRate, 1);
    const double seconds = rep ? static_cast<double>(replay_calculate_duration(rep)) / kRate : 0;
    if (!rep) {
        *reason = "out of memory";
    }
    dispose_replay(rep);
    dispose_module(mod);
    return seconds;
}

// Mixes `seconds` of the playing voice into the WAV file, showing progress
// on a terminal (elsewhere, in a log, the rewritten line would pile up).
// Stops at the first write that fails; the writer's Close reports it.
void render(const Options& options, double seconds, mivu::tools::WavWriter& wav) {
    const bool progress = isatty(STDERR_FILENO) != 0;
    const auto total = static_cast<size_t>(seconds * kRate);
    std::vector<float> mix(kBlockFrames * 2);
    std::vector<int16_t> pcm(kBlockFrames * 2);
    bool ok = true;
    for (size_t done = 0; done < total && ok;) {
        const size_t frames = std::min(kBlockFrames, total - done);
        std::fill(mix.begin(), mix.end(), 0.0f);
        audio_mixer_mix(mix.data(), frames, 0.0f, false);
        convert_float_to_s16(pcm.data(), mix.data(), frames * 2);
        ok = wav.Append(pcm.data(), frames);
        done += frames;
        if (progress && done * 10 / total != (done - frames) * 10 / total) {
            std::fprintf(stderr, "\rmodplay: %s %.1f / %.1f s", options.input.c_str(),
                         static_cast<double>(done) / kRate, seconds);
        }
    }
    if (progress) {
        std::fprintf(stderr, "\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const std::string problem = parse(argc, argv, &options);
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "modplay: %s\n%s", problem.c_str(), kUsage);
        return 2;
    }
    std::string bytes;
    std::string reason;
    if (!mivu::tools::ReadRegularFile(options.input, kLargestModule, bytes, reason)) {
        std::fprintf(stderr, "modplay: cannot read %s: %s\n", options.input.c_str(), reason.c_str());
        return 1;
    }
    const double length = song_seconds(bytes, &reason);
    if (!reason.empty()) {
        std::fprintf(stderr, "modplay: cannot play %s: %s\n", options.input.c_str(), reason.c_str());
        return 1;
    }
    const double seconds = options.seconds > 0 ? options.seconds : std::min(length, kLongestDefault);
    // The mixer frees the bytes with the sound.
    auto* data = static_cast<char*>(std::malloc(bytes.size() + 1));
    audio_mixer_init(kRate);
    audio_mixer_sound_t* sound = data ? audio_mixer_load_mod(std::memcpy(data, bytes.data(), bytes.size()),
                                                             static_cast<int32_t>(bytes.size()))
                                      : nullptr;
    audio_mixer_voice_t* voice = sound ? audio_mixer_play(sound, true, 1.0f, nullptr, 0, nullptr) : nullptr;
    if (!voice) {
        std::fprintf(stderr, "modplay: cannot play %s: %s\n", options.input.c_str(),
                     sound ? "the mixer refused it" : "out of memory");
        if (sound) {
            audio_mixer_destroy(sound);
        } else {
            std::free(data);
        }
        return 1;
    }
    mivu::tools::WavWriter wav;
    std::string error;
    bool written = wav.Open(options.output, kRate, error);
    if (written) {
        render(options, seconds, wav);
        written = wav.Close(error);
    }
    audio_mixer_done();
    audio_mixer_destroy(sound);
    if (!written) {
        std::fprintf(stderr, "modplay: %s\n", error.c_str());
        return 1;
    }
    std::printf("modplay: wrote %s (%.1f s at %u Hz)\n", options.output.c_str(), seconds, kRate);
    return 0;
}
