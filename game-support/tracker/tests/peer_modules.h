// Modules written by others, fetched by scripts/fetch.d/modules.sh into
// .cache/modules, and the peer player libxmp.
#pragma once

#include <xmp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestPaths.h"

// Returns an empty list when the cache directory does not exist, which lets a test skip itself
// instead of failing.
inline std::vector<std::filesystem::path> peer_module_files() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path cache = std::filesystem::path(mivu::test_paths::CacheDir()) / "modules";
    if (!std::filesystem::is_directory(cache)) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cache)) {
        const std::string ext = entry.path().extension().string();
        // The comparison is case-sensitive, so only lower-case extensions count.
        if (entry.is_regular_file() && (ext == ".mod" || ext == ".xm" || ext == ".s3m")) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting keeps test output the same between runs.
    std::sort(files.begin(), files.end());
    return files;
}

// A file that cannot be opened gives an empty vector, not an error.
inline std::vector<uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// libxmp playing one module at 48 kHz with linear interpolation.
class PeerPlayer {
public:
    explicit PeerPlayer(std::vector<uint8_t>& bytes) : context_(xmp_create_context()) {
        loaded_ = xmp_load_module_from_memory(context_, bytes.data(), static_cast<long>(bytes.size())) == 0;
        if (loaded_) {
            xmp_start_player(context_, 48000, 0);
            // Comes after xmp_start_player because libxmp accepts this setting only while a player
            // is running.
            xmp_set_player(context_, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
        }
    }
    // Undoes the constructor in reverse; the context exists even after a failed load, so it is
    // freed either way.
    ~PeerPlayer() {
        if (loaded_) {
            xmp_end_player(context_);
            xmp_release_module(context_);
        }
        xmp_free_context(context_);
    }
    // A copy would free the same context twice.
    PeerPlayer(const PeerPlayer&) = delete;
    PeerPlayer& operator=(const PeerPlayer&) = delete;

    bool loaded() const { return loaded_; }
    // Plays one tick; false at the end.
    bool tick(xmp_frame_info* info) {
        // On a nonzero result info is left untouched.
        if (xmp_play_frame(context_) != 0) {
            return false;
        }
        xmp_get_frame_info(context_, info);
        return true;
    }
    // Sets every channel below channels, so a later call for another channel also unmutes that
    // one.
    void solo(int channel, int channels) {
        for (int c = 0; c < channels; ++c) {
            xmp_channel_mute(context_, c, c == channel ? 0 : 1);
        }
    }

private:
    xmp_context context_;
    bool loaded_ = false;
};
