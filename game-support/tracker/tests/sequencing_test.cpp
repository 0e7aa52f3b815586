/*
 * Checks the order in which the replay plays rows and how many frames it makes, using tunes that
 * are written to bytes and loaded again. Most row tests run at speed 1, where one tick is one row.
 * The expected lengths, durations and seek positions rest on one rule: a tick has rate * 2.5 /
 * tempo frames, which is 960 at 48000 Hz and tempo 125. A replay is declared after the module it
 * was made from, so it is destroyed first.
 */
#include <gtest/gtest.h>

#include "replay_harness.h"

namespace {

using Values = std::vector<int>;

// (sequence position, row) of every row the replay plays, at speed 1.
std::vector<std::pair<int, int>> rows_played(const std::vector<uint8_t>& bytes, int rows) {
    std::vector<std::pair<int, int>> out;
    for (const TickState& s : run_ticks(bytes, rows)) {
        out.emplace_back(s.sequence_pos, s.row);
    }
    return out;
}

}  // namespace

TEST(Sequencing, PatternBreakTakesDecimalRowsOfTheNextPattern) {
    tune::Tune t = one_pattern_tune(1, 1);
    t.add_pattern(64);
    t.add_pattern(16);
    t.sequence = {0, 1, 2};
    // The two digits of the parameter are decimal: 0x32 is 3 * 10 + 2, row 32, not row 50.
    t.patterns[0].at(2, 0, 1) = {0, 0, 0, 0xD, 0x32};
    t.patterns[1].at(33, 0, 1) = {0, 0, 0, 0xD, 0x20};  // row 20 of a 16-row pattern: row 0
    const auto rows = rows_played(tune::write_xm(t), 6);
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {0, 2}, {1, 32}, {1, 33}, {2, 0}};
    EXPECT_EQ(rows, expected);
}

TEST(Sequencing, PatternLoopPlaysTheSectionCountPlusOneTimes) {
    tune::Tune t = one_pattern_tune(1, 1);
    // Marks row 4 as the loop start; the 0x63 at row 8 then goes back three times. That makes 4
    // rows before, 4 passes of 5 rows and 2 rows after, 26 ticks.
    t.patterns[0].at(4, 0, 1) = {0, 0, 0, 0xE, 0x60};
    t.patterns[0].at(8, 0, 1) = {0, 0, 0, 0xE, 0x63};
    Values rows;
    for (const TickState& s : run_ticks(tune::write_xm(t), 4 + 5 * 4 + 2)) {
        rows.push_back(s.row);
    }
    const Values expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 4, 5, 6, 7, 8, 4, 5, 6, 7, 8, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(rows, expected);
}

TEST(Sequencing, PositionJumpAndSkippedEntries) {
    tune::Tune t = one_pattern_tune(1, 1);
    t.add_pattern(64);
    t.sequence = {0, 7, 1};  // 7 names no pattern in S3M and is skipped
    // S3M effects are numbered from A as 1, so B is 2. The jump to position 1 lands on the skipped
    // entry and moves on to position 2.
    t.patterns[0].at(1, 0, 1) = {0, 0, 0, 'B' - '@', 1};
    const auto rows = rows_played(tune::write_s3m(t), 3);
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {2, 0}};
    EXPECT_EQ(rows, expected);
}

TEST(Sequencing, SongEndWrapsToTheStartAndReportsTheReplayedRow) {
    tune::Tune t = one_pattern_tune(1, 1);
    t.patterns[0].rows = 4;
    t.patterns[0].cells.resize(4);
    const LoadResult loaded = load_bytes(tune::write_xm(t));
    ReplayPtr rep(new_replay(loaded.mod.get(), 48000, 1));
    EXPECT_EQ(replay_tick(rep.get()), 0);
    EXPECT_EQ(replay_tick(rep.get()), 0);
    EXPECT_EQ(replay_tick(rep.get()), 0);
    // Three ticks lead from row 0 to row 3; the fourth returns to row 0, which was already played,
    // and reports that.
    EXPECT_EQ(replay_tick(rep.get()), 1);
    EXPECT_EQ(replay_get_sequence_pos(rep.get()), 0);
    EXPECT_EQ(replay_get_row(rep.get()), 0);
}

TEST(Sequencing, PatternDelayRepeatsTheRowsTicks) {
    tune::Tune t = one_pattern_tune(1, 2);
    // A delay of 2 plays the row's two ticks two more times, so row 0 lasts 6 ticks.
    t.patterns[0].at(0, 0, 1) = {0, 0, 0, 0xE, 0xE2};
    Values rows;
    for (const TickState& s : run_ticks(tune::write_xm(t), 8)) {
        rows.push_back(s.row);
    }
    EXPECT_EQ(rows, (Values{0, 0, 0, 0, 0, 0, 1, 1}));
}

TEST(Replay, TickLengthFollowsTheTempo) {
    // Equals 3750 * 4 + 260, where 3750 is the tick length at tempo 32.
    EXPECT_EQ(calculate_mix_buf_len(48000), 15260);
    for (const auto& [tempo, frames] : {std::pair{125, 960}, std::pair{32, 3750}, std::pair{255, 470}}) {
        tune::Tune t = one_pattern_tune();
        t.tempo = tempo;
        const LoadResult loaded = load_bytes(tune::write_xm(t));
        ReplayPtr rep(new_replay(loaded.mod.get(), 48000, 1));
        EXPECT_EQ(replay_tick_length(rep.get()), frames) << tempo;
    }
}

TEST(Replay, SlowDefaultTempoGetsABufferForItsTicks) {
    tune::Tune t = one_pattern_tune();
    // Gives 48000 * 2.5 / 4, or 30000 frames a tick, far above the 3750 at tempo 32, so the buffer
    // size must follow the module's own tempo.
    t.tempo = 4;
    t.patterns[0].at(0, 0, 1) = {49, 1, 0, 0, 0};
    const LoadResult loaded = load_bytes(tune::write_xm(t));
    ReplayPtr rep(new_replay(loaded.mod.get(), 48000, 1));
    const int32_t words = replay_mix_buf_len(rep.get());
    EXPECT_GE(words, replay_tick_length(rep.get()) * 4 + 260);
    // Exactly the size asked for, so that any write beyond shows under ASan.
    std::vector<int32_t> buffer(static_cast<size_t>(words));
    EXPECT_EQ(replay_get_audio(rep.get(), buffer.data(), 0), 30000);
}

TEST(Replay, DurationCountsFramesUpToTheFirstReplayedRow) {
    tune::Tune t = one_pattern_tune(1, 3);
    t.add_pattern(32);
    t.sequence = {0, 1};
    const LoadResult loaded = load_bytes(tune::write_xm(t));
    ReplayPtr rep(new_replay(loaded.mod.get(), 48000, 1));
    EXPECT_EQ(replay_calculate_duration(rep.get()), (64 + 32) * 3 * 960);
    EXPECT_EQ(replay_get_sequence_pos(rep.get()), 0);
    EXPECT_EQ(replay_get_row(rep.get()), 0);
}

TEST(Replay, SeekSkipsWholeTicks) {
    const LoadResult loaded = load_bytes(tune::write_xm(one_pattern_tune(1, 6)));
    ReplayPtr rep(new_replay(loaded.mod.get(), 48000, 1));
    // The last 500 frames are less than a tick and are not skipped. 13 ticks at speed 6 are two
    // full rows and one tick, hence row 2.
    EXPECT_EQ(replay_seek(rep.get(), 960 * 13 + 500), 960 * 13);
    EXPECT_EQ(replay_get_row(rep.get()), 2);
}

TEST(Replay, RefusesRatesOutsideItsRange) {
    const LoadResult loaded = load_bytes(tune::write_xm(one_pattern_tune()));
    EXPECT_EQ(new_replay(loaded.mod.get(), 3, 1), nullptr);
    EXPECT_EQ(new_replay(loaded.mod.get(), 524289, 1), nullptr);
}

TEST(Replay, DurationPassStopsAfterTwoHours) {
    // 256 rows of 31 ticks at 32 BPM, each delayed 16 times: about 2.75 hours.
    tune::Tune t = one_pattern_tune(2, 31);
    t.tempo = 32;
    t.patterns[0] = tune::Pattern{256, std::vector<tune::Cell>(512)};
    for (int row = 0; row < 256; ++row) {
        t.patterns[0].at(row, 0, 2) = {0, 0, 0, 0xE, 0xEF};
    }
    const LoadResult loaded = load_bytes(tune::write_xm(t));
    ASSERT_TRUE(loaded.mod);
    ReplayPtr rep(new_replay(loaded.mod.get(), 48000, 1));
    const int64_t two_hours = int64_t{2} * 60 * 60 * 48000;
    // The whole song would last 256 * 31 * 16 ticks of 3750 frames, about 476 million frames. Two
    // hours are 345.6 million, and the pass must stop less than one tick beyond them.
    const int32_t duration = replay_calculate_duration(rep.get());
    EXPECT_GE(duration, two_hours);
    EXPECT_LT(duration, two_hours + 3750);
}
