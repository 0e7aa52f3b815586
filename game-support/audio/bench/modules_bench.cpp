// modules-bench [SECONDS] MODULE...
// Renders each module for SECONDS (default 60) at 48 kHz through our audio
// mixer (float mix and conversion to 16 bits) and through libxmp (linear
// interpolation, 16-bit output), side by side, and prints the time of each
// and their ratio. Loading and the mixer's duration pass are not timed. The
// whole set is played several times; the table shows each module's median
// times and the last line the median of the runs' total ratios.
#include <xmp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/audio_mixer.h"
#include "audio/conversion/float_to_s16.h"

namespace {

constexpr int kRate = 48000;
constexpr int kRuns = 5;
// At 48 kHz, 800 frames last 1/60 s, so each call renders one sixtieth of a second.
constexpr size_t kBlockFrames = 800;

using Clock = std::chrono::steady_clock;

// Seconds taken to render the module with the mixer, or -1 when it cannot be played. Setup and
// release stay outside the timed part.
double ours(const std::vector<char>& bytes, int seconds) {
    // The mixer's sound frees its bytes with free(), so it gets its own malloc copy and the
    // caller's vector survives for the next run.
    void* data = std::malloc(bytes.size());
    std::memcpy(data, bytes.data(), bytes.size());
    audio_mixer_init(kRate);
    audio_mixer_sound_t* sound = audio_mixer_load_mod(data, static_cast<int32_t>(bytes.size()));
    // Repeat is on so that a module shorter than the requested time keeps producing sound until
    // the last block.
    if (!audio_mixer_play(sound, true, 1.0f, nullptr, 0, nullptr)) {
        audio_mixer_destroy(sound);
        return -1;
    }
    std::vector<float> mix(kBlockFrames * 2);
    std::vector<int16_t> pcm(kBlockFrames * 2);
    // Whole blocks only: 60 s give 60 * 48000 / 800 = 3600. Both players use this same formula, so
    // they render equal lengths.
    const size_t blocks = static_cast<size_t>(seconds) * kRate / kBlockFrames;
    const auto start = Clock::now();
    for (size_t b = 0; b < blocks; ++b) {
        // The mixer adds to what the buffer holds, so without this each block would pile onto the
        // one before.
        std::fill(mix.begin(), mix.end(), 0.0f);
        audio_mixer_mix(mix.data(), kBlockFrames, 0.0f, false);
        convert_float_to_s16(pcm.data(), mix.data(), mix.size());
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // The voice goes before the sound, because the sound's bytes must stay valid while a voice may
    // use them.
    audio_mixer_done();
    audio_mixer_destroy(sound);
    return elapsed;
}

// Counterpart of ours: the same block count and the same -1 for a module that does not load.
double libxmp(std::vector<char>& bytes, int seconds) {
    xmp_context context = xmp_create_context();
    if (xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size())) != 0) {
        xmp_free_context(context);
        return -1;
    }
    xmp_start_player(context, kRate, 0);
    // The interpolation is set after the player starts, since libxmp accepts this setting only
    // while playing.
    xmp_set_player(context, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
    std::vector<int16_t> pcm(kBlockFrames * 2);
    const size_t blocks = static_cast<size_t>(seconds) * kRate / kBlockFrames;
    const auto start = Clock::now();
    for (size_t b = 0; b < blocks; ++b) {
        // The size is in bytes: 1600 values of 2 bytes make 3200. The final 0 turns off loop
        // checking, so a looping module plays on like the repeated one in ours.
        xmp_play_buffer(context, pcm.data(), static_cast<int>(pcm.size() * sizeof(int16_t)), 0);
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    xmp_end_player(context);
    xmp_release_module(context);
    xmp_free_context(context);
    return elapsed;
}

// Sorts its own copy, so the caller's run order stays. The list must not be empty; five values
// give the third smallest, and an even count gives the upper of the two middle ones.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    int seconds = 60;
    // A first argument that gives no positive number is taken as a module path, and the 60 s
    // default stays.
    if (argc > 1 && std::strtol(argv[1], nullptr, 10) > 0) {
        seconds = static_cast<int>(std::strtol(argv[1], nullptr, 10));
        first = 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: modules-bench [SECONDS] MODULE...\n");
        return 2;
    }
    std::vector<std::vector<char>> modules;
    for (int i = first; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        // Files are read once up front, so disk access does not fall between the timed runs.
        modules.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Times by module, one entry a run; a module either player refuses
    // keeps none.
    std::vector<std::vector<double>> ours_times(modules.size());
    std::vector<std::vector<double>> libxmp_times(modules.size());
    std::vector<double> run_ratios;
    for (int run = 0; run < kRuns; ++run) {
        double total_ours = 0;
        double total_libxmp = 0;
        for (size_t m = 0; m < modules.size(); ++m) {
            const double a = ours(modules[m], seconds);
            const double b = libxmp(modules[m], seconds);
            // One refusal drops the module for both players, so the two totals cover the same set.
            if (a < 0 || b < 0) {
                continue;
            }
            ours_times[m].push_back(a);
            libxmp_times[m].push_back(b);
            total_ours += a;
            total_libxmp += b;
        }
        // Avoids dividing by zero when no module was played by both.
        if (total_libxmp > 0) {
            run_ratios.push_back(total_ours / total_libxmp);
        }
    }
    std::printf("%-40s %10s %10s %8s\n", "module", "ours (s)", "libxmp (s)", "ratio");
    double total_ours = 0;
    double total_libxmp = 0;
    for (size_t m = 0; m < modules.size(); ++m) {
        // Modules were stored in argument order, so index m plus the first path's position finds
        // the name again.
        const char* path = argv[first + static_cast<int>(m)];
        const char* name = std::strrchr(path, '/') ? std::strrchr(path, '/') + 1 : path;
        if (ours_times[m].empty()) {
            std::printf("%-40s not played by both\n", name);
            continue;
        }
        const double a = median(ours_times[m]);
        const double b = median(libxmp_times[m]);
        total_ours += a;
        total_libxmp += b;
        std::printf("%-40s %10.3f %10.3f %8.2f\n", name, a, b, a / b);
    }
    if (!run_ratios.empty()) {
        // This is the median of the per-run ratios, not the quotient of the two printed totals,
        // which are sums of per-module medians; the figures may differ slightly.
        const double ratio = median(run_ratios);
        std::printf("all (medians of %d runs): ours %.3f s, libxmp %.3f s, ratio ours/libxmp %.2f (%s)\n", kRuns,
                    total_ours, total_libxmp, ratio, ratio <= 1.0 ? "not slower" : "slower");
    }
    return 0;
}
