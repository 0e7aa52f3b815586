/*
 * Writes a small tune to S3M or MOD bytes, often patches single bytes at fixed offsets, and
 * compares the loaded module or the refusal message with fixed values. A refusal leaves the module
 * pointer empty and puts its reason in the message. Instruments count from 1 in the loaded module
 * but from 0 in the tune. The last test loads shortened files from memory that ends at an
 * unreadable page, in a child process, so that a stray read fails the test.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "test_modules.h"

namespace {

tune::Tune s3m_tune_with_c2(int c2_speed) {
    tune::Tune t = one_pattern_tune();
    t.instruments[0].samples[0].c2_speed = c2_speed;
    return t;
}

// Where write_mod puts the cell of row 0, channel 0.
constexpr size_t kModFirstCell = 1084;

}  // namespace

// The two results together give the pitch: 12 * log2(8000 / 8363) is about -0.77 semitones, which
// is one semitone down and 0.23 up, and 0.23 of 128 fine steps is 29 once the fraction is dropped.
TEST(S3mLoader, TurnsC2SpeedsIntoRelativeNoteAndFineTune) {
    struct Case {
        int c2_speed;
        int rel_note;
        int fine_tune;
    };
    for (const Case& c : {Case{8363, 0, 0}, Case{16726, 12, 0}, Case{8000, -1, 29}}) {
        const LoadResult r = load_bytes(tune::write_s3m(s3m_tune_with_c2(c.c2_speed)));
        ASSERT_TRUE(r.mod) << r.message;
        EXPECT_EQ(r.mod->instruments[1].samples[0].rel_note, c.rel_note) << c.c2_speed;
        EXPECT_EQ(r.mod->instruments[1].samples[0].fine_tune, c.fine_tune) << c.c2_speed;
    }
}

TEST(S3mLoader, KeepsSequenceEntriesAndReadsUnsignedSamples) {
    tune::Tune t = one_pattern_tune();
    t.sequence = {0, 254, 255};
    t.instruments[0].samples[0].frames = {0, 1000, -1000};
    // The sine instrument brings a loop of 128 frames, which a sample of three frames cannot hold.
    t.instruments[0].samples[0].loop_length = 0;
    const LoadResult r = load_bytes(tune::write_s3m(t));
    ASSERT_TRUE(r.mod);
    EXPECT_EQ(r.mod->sequence[1], 254);
    EXPECT_EQ(r.mod->sequence[2], 255);
    EXPECT_EQ(r.mod->linear_periods, 0);
    EXPECT_EQ(r.mod->instruments[1].samples[0].data[1], 1000);
    EXPECT_EQ(r.mod->instruments[1].samples[0].data[2], -1000);
}

TEST(S3mLoader, DropsChannelsOfSixteenAndUpAndRenumbers) {
    tune::Tune t = one_pattern_tune(3);
    t.patterns[0].at(0, 2, 3) = {49, 1, 0, 0, 0};
    std::vector<uint8_t> bytes = tune::write_s3m(t);
    // The channel settings start at byte 64, one byte for each channel; a value below 16 marks a
    // sample channel.
    bytes[64 + 1] = 16;  // drop the second channel
    const LoadResult r = load_bytes(bytes);
    ASSERT_TRUE(r.mod);
    EXPECT_EQ(r.mod->num_channels, 2);
    EXPECT_EQ(r.mod->patterns[0].notes[1].key, 49);  // the third channel is now the second
}

TEST(S3mLoader, RefusesASequenceWithoutPatterns) {
    tune::Tune t = one_pattern_tune();
    t.sequence = {255, 254};
    EXPECT_EQ(load_bytes(tune::write_s3m(t)).message, "Module sequence names no pattern!");
}

TEST(S3mLoader, RefusesPackedSamples) {
    std::vector<uint8_t> bytes = tune::write_s3m(one_pattern_tune());
    // The sequence starts at byte 96 and has one entry here, so the first instrument's pointer
    // follows at 97, low byte first and in units of 16 bytes. A longer sequence would move it.
    const size_t instrument = static_cast<size_t>(bytes[96 + 1] | bytes[96 + 2] << 8) * 16;
    bytes[instrument + 30] = 1;
    EXPECT_EQ(load_bytes(bytes).message, "Packed samples not supported!");
}

TEST(ModLoader, TagsDecideChannelsRateAndGain) {
    struct Case {
        int channels;
        int c2_rate;
        int gain;
    };
    for (const Case& c : {Case{4, 8287, 64}, Case{6, 8363, 32}, Case{12, 8363, 32}}) {
        const LoadResult r = load_bytes(tune::write_mod(one_pattern_tune(c.channels)));
        ASSERT_TRUE(r.mod) << r.message;
        EXPECT_EQ(r.mod->num_channels, c.channels);
        EXPECT_EQ(r.mod->c2_rate, c.c2_rate);
        EXPECT_EQ(r.mod->gain, c.gain);
        EXPECT_EQ(r.mod->default_speed, 6);
        EXPECT_EQ(r.mod->default_tempo, 125);
    }
    const LoadResult four = load_bytes(tune::write_mod(one_pattern_tune(4)));
    const uint8_t expected[] = {51, 204, 204, 51};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(four.mod->default_panning[c], expected[c]);
    }
}

TEST(ModLoader, OtherTagsAndAbsurdChannelCountsAreRefused) {
    struct Case {
        const char* tag;
        const char* message;
    };
    // The tag's digits give the channel count. Characters that are no digits, as in ~~CH, still
    // match the CH form and must fail the range check.
    const Case cases[] = {
        {"ABCD", "MOD Format not recognised!"},
        {"0CHN", "Module channel count out of range!"},
        {"00CH", "Module channel count out of range!"},
        {"99CH", "Module channel count out of range!"},
        {"~~CH", "Module channel count out of range!"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = tune::write_mod(one_pattern_tune(4));
        std::copy(c.tag, c.tag + 4, bytes.begin() + 1080);
        const LoadResult r = load_bytes(bytes);
        EXPECT_FALSE(r.mod) << c.tag;
        EXPECT_EQ(r.message, c.message) << c.tag;
    }
    // The tag fills bytes 1080 to 1083, so a file of 1083 bytes ends one byte short of it.
    EXPECT_EQ(load_bytes(std::vector<uint8_t>(1083, 0)).message, "MOD Format not recognised!");
}

TEST(ModLoader, PeriodsBecomeKeys) {
    struct Case {
        int period;
        int key;
    };
    // Halving the period raises the key by 12: 856 gives 37, 428 gives 49, 214 gives 61. Periods
    // from 28 to 1712 name keys; the values just outside, 27 and 1713, count as no note.
    for (const Case& c : {Case{27, 0}, Case{1713, 0}, Case{1712, 25}, Case{28, 96}, Case{428, 49}, Case{856, 37},
                          Case{214, 61}}) {
        std::vector<uint8_t> bytes = tune::write_mod(one_pattern_tune(4));
        // The period takes the low half of the first byte and the whole second byte. The largest
        // one here, 1713, is 0x6B1, so the high half, which belongs to the instrument number,
        // stays zero.
        bytes[kModFirstCell] = static_cast<uint8_t>(c.period >> 8);
        bytes[kModFirstCell + 1] = static_cast<uint8_t>(c.period);
        const LoadResult r = load_bytes(bytes);
        ASSERT_TRUE(r.mod);
        EXPECT_EQ(r.mod->patterns[0].notes[0].key, c.key) << c.period;
    }
}

TEST(ModLoader, RewritesEffectsAsTheReplayReadsThem) {
    struct Case {
        int channels;
        int effect;
        int param;
        int loaded_effect;
        int loaded_param;
    };
    // With a zero parameter, slides 1 and A go away, while 5 and 6 lose their volume slide and
    // become plain 3 and 4. Effect 8 is dropped for four channels; with six, 0x40 becomes 64 * 255
    // / 128, which is 127, and 0xC0 ends at 0x80.
    const Case cases[] = {
        {4, 0x1, 0x00, 0x0, 0x00}, {4, 0xA, 0x00, 0x0, 0x00}, {4, 0x5, 0x00, 0x3, 0x00},
        {4, 0x6, 0x00, 0x4, 0x00}, {4, 0x8, 0x40, 0x0, 0x00}, {6, 0x8, 0x40, 0x8, 0x7F},
        {6, 0x8, 0xC0, 0x8, 0x80}, {4, 0xC, 0x20, 0xC, 0x20},
    };
    for (const Case& c : cases) {
        tune::Tune t = one_pattern_tune(c.channels);
        t.patterns[0].at(0, 0, c.channels) = {0, 0, 0, c.effect, c.param};
        const LoadResult r = load_bytes(tune::write_mod(t));
        ASSERT_TRUE(r.mod);
        EXPECT_EQ(r.mod->patterns[0].notes[0].effect, c.loaded_effect) << c.effect << "/" << c.param;
        EXPECT_EQ(r.mod->patterns[0].notes[0].param, c.loaded_param) << c.effect << "/" << c.param;
    }
}

TEST(ModLoader, LimitsSamplesToTheBytesPresentAndShortLoopsToNone) {
    tune::Tune t = one_pattern_tune(4);
    tune::Sample& s = t.instruments[0].samples[0];
    s.frames.assign(1000, 0x100);
    s.loop_start = 100;
    // A loop of two frames is how a MOD says that there is none. The loader then puts the loop
    // start at the end of the sample, 1000, with length 0.
    s.loop_length = 2;
    std::vector<uint8_t> short_loop = tune::write_mod(t);
    const LoadResult a = load_bytes(short_loop);
    ASSERT_TRUE(a.mod);
    EXPECT_EQ(a.mod->instruments[1].samples[0].loop_start, 1000);
    EXPECT_EQ(a.mod->instruments[1].samples[0].loop_length, 0);

    s.loop_start = 500;
    s.loop_length = 400;
    std::vector<uint8_t> truncated = tune::write_mod(t);
    // MOD samples take one byte a frame and this one ends the file, so 300 bytes less are 300
    // frames less.
    truncated.resize(truncated.size() - 300);
    const LoadResult b = load_bytes(truncated);
    ASSERT_TRUE(b.mod);
    // 700 frames remain: the loop is cut to 500..700.
    EXPECT_EQ(b.mod->instruments[1].samples[0].loop_start, 500);
    EXPECT_EQ(b.mod->instruments[1].samples[0].loop_length, 200);
    EXPECT_EQ(b.mod->instruments[1].samples[0].data[700], 0x100);  // guard: copy of frame 500
}

namespace {

// Readable memory followed by an unreadable guard, so that bytes placed at
// the very end of the readable part fault on any read past them, in every
// build.
class GuardedBytes {
public:
    // Rounds the capacity up to whole pages, as protection works by page: 5000 bytes with pages of
    // 4096 give 8192 readable ones. If mapping or protecting fails, start_ is null, so callers
    // must check ready() before place().
    explicit GuardedBytes(size_t capacity) {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        readable_ = (capacity + page - 1) / page * page;
        mapped_ = readable_ + kGuardPages * page;
        void* memory = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            return;
        }
        start_ = static_cast<char*>(memory);
        if (mprotect(start_ + readable_, mapped_ - readable_, PROT_NONE) != 0) {
            munmap(start_, mapped_);
            start_ = nullptr;
        }
    }
    ~GuardedBytes() {
        if (start_ != nullptr) {
            munmap(start_, mapped_);
        }
    }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    bool ready() const { return start_ != nullptr; }

    // The first `length` bytes of `bytes` (at most the capacity), ending
    // where the guard begins.
    module_data place(const std::vector<uint8_t>& bytes, size_t length) {
        // The end is fixed, so the start moves with the length: 100 bytes in 8192 readable ones
        // start at 8092. The returned view owns nothing, and the next call overwrites its bytes.
        char* first = start_ + readable_ - length;
        std::memcpy(first, bytes.data(), length);
        return {first, static_cast<int32_t>(length)};
    }

private:
    // Reads that run on far past the end still land in the guard.
    static constexpr size_t kGuardPages = 16;
    char* start_ = nullptr;
    size_t readable_ = 0;
    size_t mapped_ = 0;
};

}  // namespace

// Every prefix of a whole file of each format, placed right before memory
// that faults when read: a read past the data ends the child process in
// every build. The sanitizer build also sees reads before the data of the
// exact-length copies on the heap.
TEST(ModuleLoad, NeverReadsPastTheData) {
    const tune::Tune tune = one_pattern_tune(4);
    const struct {
        const char* format;
        std::vector<uint8_t> whole;
    } files[] = {{"xm", tune::write_xm(tune)}, {"s3m", tune::write_s3m(tune)}, {"mod", tune::write_mod(tune)}};
    for (const auto& file : files) {
        GuardedBytes memory(file.whole.size());
        ASSERT_TRUE(memory.ready());
        // The block runs in a child process, and only an exit with code 0 passes. A fault kills
        // the child by a signal, and leaving the block without std::exit would fail as well.
        EXPECT_EXIT(
            {
                for (size_t length = 0; length <= file.whole.size(); ++length) {
                    const module_data data = memory.place(file.whole, length);
                    char message[kModuleMessageSize] = "";
                    dispose_module(module_load(&data, message));
                    if (length % 7 == 0) {
                        const auto end = file.whole.begin() + static_cast<long>(length);
                        load_bytes(std::vector<uint8_t>(file.whole.begin(), end));
                    }
                }
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << file.format << ": a load read past the end of a shortened file";
    }
}
