// modules-bench [SECONDS] MODULE...
// Renders each module for SECONDS (default 60) at 48 kHz through our audio
// mixer (float mix and conversion to 16 bits) and through libxmp (linear
// interpolation, 16-bit output), side by side, and prints the time of each
// and their ratio. Loading and the mixer's duration pass are not timed.
#include <xmp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/audio_mixer.h"
#include "audio/conversion/float_to_s16.h"

namespace {

constexpr int kRate = 48000;
constexpr size_t kBlockFrames = 800;

using Clock = std::chrono::steady_clock;

double ours(const std::vector<char>& bytes, int seconds) {
    void* data = std::malloc(bytes.size());
    std::memcpy(data, bytes.data(), bytes.size());
    audio_mixer_init(kRate);
    audio_mixer_sound_t* sound = audio_mixer_load_mod(data, static_cast<int32_t>(bytes.size()));
    if (!audio_mixer_play(sound, true, 1.0f, nullptr, 0, nullptr)) {
        audio_mixer_destroy(sound);
        return -1;
    }
    std::vector<float> mix(kBlockFrames * 2);
    std::vector<int16_t> pcm(kBlockFrames * 2);
    const size_t blocks = static_cast<size_t>(seconds) * kRate / kBlockFrames;
    const auto start = Clock::now();
    for (size_t b = 0; b < blocks; ++b) {
        std::fill(mix.begin(), mix.end(), 0.0f);
        audio_mixer_mix(mix.data(), kBlockFrames, 0.0f, false);
        convert_float_to_s16(pcm.data(), mix.data(), mix.size());
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    audio_mixer_done();
    audio_mixer_destroy(sound);
    return elapsed;
}

double libxmp(std::vector<char>& bytes, int seconds) {
    xmp_context context = xmp_create_context();
    if (xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size())) != 0) {
        xmp_free_context(context);
        return -1;
    }
    xmp_start_player(context, kRate, 0);
    xmp_set_player(context, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
    std::vector<int16_t> pcm(kBlockFrames * 2);
    const size_t blocks = static_cast<size_t>(seconds) * kRate / kBlockFrames;
    const auto start = Clock::now();
    for (size_t b = 0; b < blocks; ++b) {
        xmp_play_buffer(context, pcm.data(), static_cast<int>(pcm.size() * sizeof(int16_t)), 0);
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    xmp_end_player(context);
    xmp_release_module(context);
    xmp_free_context(context);
    return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    int seconds = 60;
    if (argc > 1 && std::strtol(argv[1], nullptr, 10) > 0) {
        seconds = static_cast<int>(std::strtol(argv[1], nullptr, 10));
        first = 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: modules-bench [SECONDS] MODULE...\n");
        return 2;
    }
    double total_ours = 0;
    double total_libxmp = 0;
    std::printf("%-40s %10s %10s %8s\n", "module", "ours (s)", "libxmp (s)", "ratio");
    for (int i = first; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const double a = ours(bytes, seconds);
        const double b = libxmp(bytes, seconds);
        if (a < 0 || b < 0) {
            std::printf("%-40s not played by %s\n", argv[i], a < 0 ? "ours" : "libxmp");
            continue;
        }
        total_ours += a;
        total_libxmp += b;
        const std::string name = std::strrchr(argv[i], '/') ? std::strrchr(argv[i], '/') + 1 : argv[i];
        std::printf("%-40s %10.3f %10.3f %8.2f\n", name.c_str(), a, b, a / b);
    }
    if (total_libxmp > 0) {
        std::printf("all: ours %.3f s, libxmp %.3f s, ratio ours/libxmp %.2f (%s)\n", total_ours, total_libxmp,
                    total_ours / total_libxmp, total_ours <= total_libxmp ? "not slower" : "slower");
    }
    return 0;
}
