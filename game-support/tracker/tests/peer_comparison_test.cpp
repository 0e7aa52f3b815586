// Our replay against libxmp on modules written by others. Never sample by
// sample: the two differ in interpolation, filtering, stereo separation and
// gain by design (we mix at twice the rate and filter down; libxmp mixes at
// the output rate with its own pan law), so levels are compared by shape.
// What must agree is the timeline of orders and rows, the song length and
// the shape of each channel's loudness over time.
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "peer_modules.h"
#include "replay_state.h"
#include "test_modules.h"

namespace {

struct Position {
    int order;
    int row;
    bool operator==(const Position&) const = default;
};

std::vector<Position> our_timeline(replay* rep, int ticks) {
    std::vector<Position> out;
    for (int i = 0; i < ticks; ++i) {
        out.push_back({replay_get_sequence_pos(rep), replay_get_row(rep)});
        replay_tick(rep);
    }
    return out;
}

bool is_pattern_delay(const note& n) {
    return (n.effect == 0x0E && (n.param >> 4) == 0xE) || (n.effect == 0x93 && (n.param >> 4) == 0xE);
}

bool is_speed_change(const note& n) {
    return (n.effect == 0x0F && n.param > 0 && n.param < 32) || (n.effect == 0x81 && n.param > 0);
}

bool is_loop_jump(const note& n) {
    return ((n.effect == 0x0E || n.effect == 0x93) && (n.param >> 4) == (n.effect == 0x0E ? 0x6 : 0xB) &&
           (n.param & 15) > 0);
}

// Rows where the two players are known to part ways, with the reason, or
// null. The timeline is compared up to the first such row.
const char* known_difference(const module* mod, const Position& at) {
    const pattern& pat = mod->patterns[mod->sequence[at.order]];
    const note* cells = &pat.notes[at.row * pat.num_channels];
    int loop_jumps = 0;
    bool delay_seen = false;
    for (int c = 0; c < pat.num_channels; ++c) {
        if (delay_seen && is_speed_change(cells[c])) {
            // Our sequencer applies row effects channel by channel: a speed
            // set on a later channel also resets the tick counter and so
            // cancels the pattern delay. libxmp counts the delay apart.
            return "pattern delay cancelled by a later speed change";
        }
        delay_seen = delay_seen || is_pattern_delay(cells[c]);
        loop_jumps += is_loop_jump(cells[c]) ? 1 : 0;
    }
    if (loop_jumps > 1) {
        // Our replay runs one pattern loop at a time: a second channel's
        // loop over the same rows starts when the first has ended, so the
        // section plays once more. libxmp, like FastTracker 2, counts every
        // channel's loop at once.
        return "pattern loops on two channels of one row";
    }
    return nullptr;
}

// The first position in the song (up to its end) with a known difference.
const char* song_difference(const module* mod, replay* rep) {
    replay_set_sequence_pos(rep, 0);
    const char* reason = nullptr;
    do {
        reason = known_difference(mod, {replay_get_sequence_pos(rep), replay_get_row(rep)});
    } while (!reason && replay_tick(rep) < 1);
    replay_set_sequence_pos(rep, 0);
    return reason;
}

class PeerComparison : public ::testing::Test {
protected:
    void SetUp() override {
        files_ = peer_module_files();
        if (files_.empty()) {
            GTEST_SKIP() << "no peer modules: run scripts/fetch.d/modules.sh";
        }
    }
    std::vector<std::filesystem::path> files_;
};

}  // namespace

TEST_F(PeerComparison, OrdersAndRowsFollowTheSameTimelineWithinOneTick) {
    for (const auto& path : files_) {
        std::vector<uint8_t> bytes = read_file(path);
        const LoadResult ours = load_bytes(bytes);
        ASSERT_TRUE(ours.mod) << path << ": " << ours.message;
        PeerPlayer peer(bytes);
        ASSERT_TRUE(peer.loaded()) << path;
        std::vector<Position> theirs;
        xmp_frame_info info;
        while (peer.tick(&info) && info.loop_count == 0) {
            theirs.push_back({info.pos, info.row});
        }
        ReplayPtr rep(new_replay(ours.mod.get(), 48000, 1));
        const std::vector<Position> mine = our_timeline(rep.get(), static_cast<int>(theirs.size()));
        int mismatches = 0;
        for (size_t i = 0; i < mine.size(); ++i) {
            if (const char* reason = known_difference(ours.mod.get(), mine[i])) {
                std::printf("%s: compared up to tick %zu (%s)\n", path.filename().c_str(), i, reason);
                break;
            }
            const bool near = mine[i] == theirs[i] || (i > 0 && mine[i] == theirs[i - 1]) ||
                              (i + 1 < theirs.size() && mine[i] == theirs[i + 1]);
            if (!near && mismatches++ < 3) {
                ADD_FAILURE() << path.filename() << " tick " << i << ": ours " << mine[i].order << "/"
                              << mine[i].row << ", libxmp " << theirs[i].order << "/" << theirs[i].row;
            }
        }
    }
}

TEST_F(PeerComparison, SongLengthsAgreeWithinOneRow) {
    for (const auto& path : files_) {
        std::vector<uint8_t> bytes = read_file(path);
        const LoadResult ours = load_bytes(bytes);
        ASSERT_TRUE(ours.mod) << path;
        ReplayPtr rep(new_replay(ours.mod.get(), 48000, 1));
        if (const char* reason = song_difference(ours.mod.get(), rep.get())) {
            std::printf("%s: length not compared (%s)\n", path.filename().c_str(), reason);
            continue;
        }
        const double our_seconds = replay_calculate_duration(rep.get()) / 48000.0;
        PeerPlayer peer(bytes);
        xmp_frame_info info;
        peer.tick(&info);
        const double their_seconds = info.total_time / 1000.0;
        const int speed = ours.mod->default_speed > 0 ? ours.mod->default_speed : 6;
        const int tempo = ours.mod->default_tempo > 0 ? ours.mod->default_tempo : 125;
        const double row_seconds = speed * 2.5 / tempo;
        EXPECT_NEAR(our_seconds, their_seconds, row_seconds) << path.filename();
    }
}

namespace {

constexpr int kWindowFrames = 2400;  // 50 ms at 48 kHz
constexpr size_t kCompareWindows = 20 * 20;

// Windows before the first row where the players are known to part ways.
size_t windows_before_difference(module* mod) {
    ReplayPtr rep(new_replay(mod, 48000, 1));
    int64_t frames = 0;
    while (frames < static_cast<int64_t>(kCompareWindows) * kWindowFrames &&
           !known_difference(mod, {replay_get_sequence_pos(rep.get()), replay_get_row(rep.get())})) {
        frames += replay_tick_length(rep.get());
        replay_tick(rep.get());
    }
    return static_cast<size_t>(frames / kWindowFrames);
}

// Loudness (mean square of left + right) per window.
class LoudnessMeter {
public:
    void add(int64_t left, int64_t right) {
        sum_ += static_cast<double>(left) * left + static_cast<double>(right) * right;
        if (++frames_ == kWindowFrames) {
            windows_.push_back(sum_ / kWindowFrames);
            sum_ = 0;
            frames_ = 0;
        }
    }
    const std::vector<double>& windows() const { return windows_; }

private:
    double sum_ = 0;
    int frames_ = 0;
    std::vector<double> windows_;
};

std::vector<double> our_loudness(module* mod, int channel, size_t windows) {
    ReplayPtr rep(new_replay(mod, 48000, 1));
    std::vector<int32_t> buffer(static_cast<size_t>(replay_mix_buf_len(rep.get())));
    LoudnessMeter meter;
    while (meter.windows().size() < windows) {
        const int32_t frames = replay_get_audio(rep.get(), buffer.data(), ~(uint64_t{1} << channel));
        for (int32_t f = 0; f < frames; ++f) {
            meter.add(buffer[static_cast<size_t>(f * 2)], buffer[static_cast<size_t>(f * 2 + 1)]);
        }
    }
    return meter.windows();
}

std::vector<double> their_loudness(std::vector<uint8_t>& bytes, int channel, int channels, size_t windows) {
    PeerPlayer peer(bytes);
    peer.solo(channel, channels);
    LoudnessMeter meter;
    xmp_frame_info info;
    while (meter.windows().size() < windows && peer.tick(&info)) {
        const auto* samples = static_cast<const int16_t*>(info.buffer);
        for (int f = 0; f < info.buffer_size / 4; ++f) {
            meter.add(samples[f * 2], samples[f * 2 + 1]);
        }
    }
    return meter.windows();
}

double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const size_t n = std::min(a.size(), b.size());
    double mean_a = 0, mean_b = 0;
    for (size_t i = 0; i < n; ++i) {
        mean_a += a[i] / n;
        mean_b += b[i] / n;
    }
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += (a[i] - mean_a) * (b[i] - mean_b);
        aa += (a[i] - mean_a) * (a[i] - mean_a);
        bb += (b[i] - mean_b) * (b[i] - mean_b);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : (aa == bb ? 1.0 : 0.0);
}

}  // namespace

TEST_F(PeerComparison, EachChannelsLoudnessFollowsTheSameShape) {
    for (const auto& path : files_) {
        std::vector<uint8_t> bytes = read_file(path);
        const LoadResult ours = load_bytes(bytes);
        ASSERT_TRUE(ours.mod) << path;
        const size_t windows = windows_before_difference(ours.mod.get());
        for (int c = 0; c < ours.mod->num_channels; ++c) {
            const double r = correlation(our_loudness(ours.mod.get(), c, windows),
                                         their_loudness(bytes, c, ours.mod->num_channels, windows));
            EXPECT_GT(r, 0.9) << path.filename() << " channel " << c << " over " << windows << " windows";
        }
    }
}
