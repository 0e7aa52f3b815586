/*
 * Plays small one-channel tunes through the replay and checks what each effect does to the
 * player's state tick by tick. A test puts cells into a tune and writes it as XM or S3M bytes;
 * run_ticks then loads and steps them, so a failure can come from the writer, the loader or the
 * sequencer. The tunes run at six ticks a row, so states 0 to 5 belong to row 0 and state 6 is the
 * first tick of row 1.
 */
#include <gtest/gtest.h>

#include "replay_harness.h"

namespace {

using Values = std::vector<int>;

// One row of the effects table: a note with instrument on row 0 (or none)
// carrying an effect, and what one field does over the row's six ticks.
struct EffectCase {
    const char* name;
    char format;  // 'x' XM, 's' S3M
    tune::Cell cell;
    // A pointer to member, so one loop can check volume, period, tempo or another int of
    // TickState.
    int TickState::*field;
    // Index 0 is the state after the row's first tick, where an ordinary slide has not moved yet.
    Values expected;
};

// Only 's' selects S3M; another letter falls through to XM.
std::vector<uint8_t> write(char format, const tune::Tune& t) {
    return format == 's' ? tune::write_s3m(t) : tune::write_xm(t);
}

// S3M numbers its effects from A = 1, and '@' sits just before 'A' in ASCII: 'D' gives 4, 'T'
// gives 20.
int letter(char c) {
    return c - '@';
}

}  // namespace

// Ordinary slides skip the first tick, so A04 gives 64, 60, 56, while fine ones act once on it and
// then hold. Portamento parameters count in steps of four period units: 102 takes 8 a tick, but
// X12 takes 2 units once. R61 keeps two thirds of the volume on each later tick, rounded down: 64,
// 42, 28, 18. A panning nibble is spread over the byte by 17, so C4 gives 4 * 17 = 68 and S8C
// gives 12 * 17 = 204.
TEST(Effects, ActOnTheirTicksAsTheTableSays) {
    // In the XM rows a volume column from 0x10 up sets the volume less 0x10, so 0x38 means 40; in
    // the S3M rows 0x21 means 32, one less than the cell's value. The 0x93 case proves an order:
    // the volume column acts before C10, or the result would be 19 instead of 16.
    const EffectCase cases[] = {
        {"arpeggio 037", 'x', {49, 1, 0, 0x0, 0x37}, &TickState::arpeggio, {0, 3, 7, 0, 3, 7}},
        {"volume slide A04", 'x', {49, 1, 0, 0xA, 0x04}, &TickState::volume, {64, 60, 56, 52, 48, 44}},
        {"volume slide A20 from 40", 'x', {49, 1, 0x38, 0xA, 0x20}, &TickState::volume, {40, 42, 44, 46, 48, 50}},
        {"set volume C20", 'x', {49, 1, 0, 0xC, 0x20}, &TickState::volume, {32, 32, 32, 32, 32, 32}},
        {"set volume C7F limited", 'x', {49, 1, 0, 0xC, 0x7F}, &TickState::volume, {64, 64, 64, 64, 64, 64}},
        {"fine volume down EB4", 'x', {49, 1, 0, 0xE, 0xB4}, &TickState::volume, {60, 60, 60, 60, 60, 60}},
        {"note cut EC2", 'x', {49, 1, 0, 0xE, 0xC2}, &TickState::volume, {64, 64, 0, 0, 0, 0}},
        {"retrigger volume R61", 'x', {49, 1, 0, 0x1B, 0x61}, &TickState::volume, {64, 42, 28, 18, 12, 8}},
        {"volume column 0x60 slide down", 'x', {49, 1, 0x62, 0, 0}, &TickState::volume, {64, 62, 60, 58, 56, 54}},
        {"volume column 0x90 fine up", 'x', {49, 1, 0x93, 0xC, 0x10}, &TickState::volume, {16, 16, 16, 16, 16, 16}},
        {"set panning 8C0", 'x', {49, 1, 0, 0x8, 0xC0}, &TickState::panning, {192, 192, 192, 192, 192, 192}},
        {"panning slide P20", 'x', {49, 1, 0, 0x19, 0x20}, &TickState::panning, {128, 130, 132, 134, 136, 138}},
        {"volume column panning C4", 'x', {49, 1, 0xC4, 0, 0}, &TickState::panning, {68, 68, 68, 68, 68, 68}},
        {"global volume G20", 'x', {49, 1, 0, 0x10, 0x20}, &TickState::global_volume, {32, 32, 32, 32, 32, 32}},
        {"global slide H01", 'x', {49, 1, 0, 0x11, 0x01}, &TickState::global_volume, {64, 63, 62, 61, 60, 59}},
        {"porta up 102", 'x', {49, 1, 0, 0x1, 0x02}, &TickState::period, {4608, 4600, 4592, 4584, 4576, 4568}},
        {"porta down 202", 'x', {49, 1, 0, 0x2, 0x02}, &TickState::period, {4608, 4616, 4624, 4632, 4640, 4648}},
        {"fine porta up E12", 'x', {49, 1, 0, 0xE, 0x12}, &TickState::period, {4600, 4600, 4600, 4600, 4600, 4600}},
        {"extra fine porta X12", 'x', {49, 1, 0, 0x21, 0x12}, &TickState::period, {4606, 4606, 4606, 4606, 4606, 4606}},
        {"tremor T21", 'x', {49, 1, 0, 0x1D, 0x21}, &TickState::amplitude, {16384, 16384, 0, 16384, 16384, 0}},
        {"fine tune E50", 'x', {49, 1, 0, 0xE, 0x50}, &TickState::period, {4672, 4672, 4672, 4672, 4672, 4672}},
        {"set speed F1F", 'x', {0, 0, 0, 0xF, 0x1F}, &TickState::speed, {31, 31, 31, 31, 31, 31}},
        {"set tempo F20", 'x', {0, 0, 0, 0xF, 0x20}, &TickState::tempo, {32, 32, 32, 32, 32, 32}},
        {"S3M D4F adds once", 's', {49, 1, 0x21, letter('D'), 0x4F}, &TickState::volume, {36, 36, 36, 36, 36, 36}},
        {"S3M DF4 takes once", 's', {49, 1, 0x21, letter('D'), 0xF4}, &TickState::volume, {28, 28, 28, 28, 28, 28}},
        {"S3M D0F every later tick", 's', {49, 1, 0, letter('D'), 0x0F}, &TickState::volume, {64, 49, 34, 19, 4, 0}},
        {"S3M T20 ignored", 's', {0, 0, 0, letter('T'), 0x20}, &TickState::tempo, {125, 125, 125, 125, 125, 125}},
        {"S3M T21 sets 33", 's', {0, 0, 0, letter('T'), 0x21}, &TickState::tempo, {33, 33, 33, 33, 33, 33}},
        {"S3M A03 sets speed", 's', {0, 0, 0, letter('A'), 0x03}, &TickState::speed, {3, 3, 3, 3, 3, 3}},
        {"S3M V20 global volume", 's', {0, 0, 0, letter('V'), 0x20}, &TickState::global_volume, {32, 32, 32, 32, 32, 32}},
        {"S3M S8C panning", 's', {0, 0, 0, letter('S'), 0x8C}, &TickState::panning, {204, 204, 204, 204, 204, 204}},
    };
    for (const EffectCase& c : cases) {
        // A fresh tune for each case keeps a changed speed or tempo from reaching the next one.
        tune::Tune t = one_pattern_tune(1, 6);
        t.patterns[0].at(0, 0, 1) = c.cell;
        const std::vector<TickState> states = run_ticks(write(c.format, t), 6);
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the name
        // tells which row of the table failed.
        EXPECT_EQ(field_of(states, c.field), c.expected) << c.name;
    }
}

TEST(Effects, NoteDelayStartsTheNoteOnItsTickAndIgnoresTheVolumeColumnUntilThen) {
    tune::Tune t = one_pattern_tune(1, 6);
    // ED3 holds the whole cell back for three ticks: period and volume stay 0 at ticks 0 to 2,
    // then the key gives 4608 and the volume column 0x20 - 0x10 = 16.
    t.patterns[0].at(0, 0, 1) = {49, 1, 0x20, 0xE, 0xD3};
    const std::vector<TickState> states = run_ticks(tune::write_xm(t), 6);
    EXPECT_EQ(field_of(states, &TickState::period), (Values{0, 0, 0, 4608, 4608, 4608}));
    EXPECT_EQ(field_of(states, &TickState::volume), (Values{0, 0, 0, 16, 16, 16}));
}

TEST(Effects, TonePortamentoKeepsThePlayingNoteAndSlidesToTheTarget) {
    tune::Tune t = one_pattern_tune(1, 6);
    t.patterns[0].at(0, 0, 1) = {49, 1, 0, 0, 0};
    // Effect 3 makes key 50 a target instead of a new note. State 6 is this row's first tick and
    // does not slide; states 7 and 8 do, and the period then stops at 4544 without overshooting.
    t.patterns[0].at(1, 0, 1) = {50, 0, 0, 0x3, 0x08};
    const std::vector<TickState> states = run_ticks(tune::write_xm(t), 12);
    // Key 50 is 64 period units below key 49; 32 units a tick.
    EXPECT_EQ(field_of(states, &TickState::period),
              (Values{4608, 4608, 4608, 4608, 4608, 4608, 4608, 4576, 4544, 4544, 4544, 4544}));
}

TEST(Effects, InstrumentWithoutKeyResetsVolumeButKeepsThePlayPosition) {
    tune::Tune t = one_pattern_tune(1, 6);
    t.patterns[0].at(0, 0, 1) = {49, 1, 0x20, 0, 0};
    // Key 0 means no new note, so only the instrument's default volume of 64 comes back, replacing
    // the 16 set in row 0.
    t.patterns[0].at(1, 0, 1) = {0, 1, 0, 0, 0};
    const std::vector<TickState> states = run_ticks(tune::write_xm(t), 7);
    // States 5 and 6 lie on either side of the row change.
    EXPECT_EQ(states[5].volume, 16);
    EXPECT_EQ(states[6].volume, 64);
    EXPECT_EQ(states[6].period, 4608);
}

TEST(Effects, KeyOffWithoutEnvelopeSilencesAtOnce) {
    tune::Tune t = one_pattern_tune(1, 6);
    t.patterns[0].at(0, 0, 1) = {49, 1, 0, 0, 0};
    // Key 97 is the key-off. With no volume envelope there is nothing to fade through, so the
    // amplitude must be 0 on the row's first tick.
    t.patterns[0].at(1, 0, 1) = {97, 0, 0, 0, 0};
    const std::vector<TickState> states = run_ticks(tune::write_xm(t), 7);
    EXPECT_GT(states[5].amplitude, 0);
    EXPECT_EQ(states[6].amplitude, 0);
}
