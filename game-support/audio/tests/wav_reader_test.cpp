// The WAV reader on files written by sox and on broken headers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/wav_reader.h"

namespace {

// A file of tests/wav, written there by its make-fixtures script.
std::vector<uint8_t> Fixture(const std::string& name) {
    // A missing file gives an empty vector, which the caller has to check for.
    std::ifstream in(std::string(WAV_FIXTURE_DIR) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A canonical header for data_size bytes of bits-bit samples.
std::vector<uint8_t> Header(uint32_t bits, uint32_t channels, uint32_t data_size) {
    std::vector<uint8_t> header;
    auto text = [&](const char* code) {
        for (int i = 0; i < 4; ++i) header.push_back(static_cast<uint8_t>(code[i]));
    };
    // Lowest byte first, as WAV stores its numbers: 8000 in 4 bytes becomes 40 1F 00 00.
    auto word = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) header.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    text("RIFF");
    // Counts everything after these first 8 bytes: the other 36 header bytes and the data.
    word(36 + data_size, 4);
    text("WAVE");
    text("fmt ");
    word(16, 4);
    // Format 1 is plain integer PCM.
    word(1, 2);
    word(channels, 2);
    word(8000, 4);
    // Bytes per second, then bytes per frame: 16-bit stereo gives 32000 and 4.
    word(8000 * channels * bits / 8, 4);
    word(channels * bits / 8, 2);
    word(bits, 2);
    text("data");
    word(data_size, 4);
    return header;
}

TEST(WavReader, FilesWrittenBySox) {
    struct Case {
        const char* name;
        uint32_t bits;
        uint32_t channels;
    };
    for (const Case& c : {Case{"mono-8.wav", 8, 1}, Case{"mono-16.wav", 16, 1}, Case{"stereo-8.wav", 8, 2},
                          Case{"stereo-16.wav", 16, 2}}) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = Fixture(c.name);
        ASSERT_FALSE(file.empty());
        rwav_t wav{};
        ASSERT_EQ(rwav_load(&wav, file.data(), file.size()), RWAV_ITERATE_DONE);
        EXPECT_EQ(wav.bitspersample, c.bits);
        EXPECT_EQ(wav.numchannels, c.channels);
        EXPECT_EQ(wav.samplerate, 8000u);
        EXPECT_EQ(wav.numsamples, 24u);
        // 16-bit stereo: 24 * 2 * 16 / 8 = 96 bytes.
        EXPECT_EQ(wav.subchunk2size, 24u * c.channels * c.bits / 8);
        // Frame n was left (n - 12) * 2560 and right -(n - 12) * 1280 in 16
        // bits; 8-bit samples are unsigned: value / 256 + 128.
        for (int n = 0; n < 24; ++n) {
            for (uint32_t channel = 0; channel < c.channels; ++channel) {
                // Frame 0 is -30720 on the left and 15360 on the right, in 8 bits 8 and 188. Both
                // factors are multiples of 256, so the division never rounds.
                const int value16 = channel == 0 ? (n - 12) * 2560 : -(n - 12) * 1280;
                const size_t index = n * c.channels + channel;
                if (c.bits == 8) {
                    EXPECT_EQ(static_cast<const uint8_t*>(wav.samples)[index], value16 / 256 + 128) << "frame " << n;
                } else {
                    EXPECT_EQ(static_cast<const int16_t*>(wav.samples)[index], value16) << "frame " << n;
                }
            }
        }
        rwav_free(&wav);
        EXPECT_EQ(wav.samples, nullptr);
    }
}

TEST(WavReader, LargeDataTakesStepsOf4096Bytes) {
    // An odd size above two steps: 10001 - 2 * 4096 leaves 1809 bytes for the last step, and the
    // final byte is half a sample.
    std::vector<uint8_t> file = Header(16, 1, 10001);
    for (int i = 0; i < 10001; ++i) file.push_back(static_cast<uint8_t>(i * 7));
    rwav_t wav{};
    rwav_iterator_t iterator;
    rwav_init(&iterator, &wav, file.data(), file.size());
    std::vector<int> steps;
    for (int state = RWAV_ITERATE_MORE; state == RWAV_ITERATE_MORE;) {
        state = rwav_iterate(&iterator);
        steps.push_back(state);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 0, 0, 0, 1})) << "header, start, 4096, 4096, the rest";
    const auto* values = static_cast<const int16_t*>(wav.samples);
    // Sample 2048 is made of bytes 4096 and 4097, the first ones of the second step, so a wrong
    // offset between steps would show here. The bytes are 0 and 7, giving 0x0700.
    EXPECT_EQ(static_cast<uint16_t>(values[2048]), (4096 * 7 & 0xFF) | ((4097 * 7 & 0xFF) << 8)) << "little-endian";
    // The file holds 112 at this position, so a 0 proves that the byte was not copied.
    EXPECT_EQ(static_cast<uint8_t*>(wav.samples)[10000], 0) << "the odd last byte of 16-bit data is left as 0";
    EXPECT_EQ(wav.numsamples, 5000u);
    rwav_free(&wav);
}

TEST(WavReader, BrokenHeadersAreRefused) {
    const std::vector<uint8_t> good = Header(16, 2, 8);
    // The good header with 8 data bytes, bytes written over it at offset.
    auto with = [&](size_t offset, std::initializer_list<uint8_t> bytes) {
        // Each case starts from a valid file of 44 + 8 bytes, so only the bytes written over it
        // can cause the refusal.
        std::vector<uint8_t> file = good;
        file.resize(good.size() + 8, 0);
        for (uint8_t byte : bytes) file[offset++] = byte;
        return file;
    };
    std::vector<uint8_t> short_file = good;
    // One byte less than the 44 of a full header.
    short_file.resize(43);
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    // Numbers are little-endian, so one byte at an offset replaces the low byte: {9} at 40 claims
    // 9 bytes where 8 follow. 0xFFFFFFFF plus the 44 header bytes would wrap to 43 in 32 bits and
    // seem to fit.
    const std::vector<Case> cases = {
        {"shorter than a header", short_file},
        {"no RIFF", with(0, {'R', 'I', 'F', 'X'})},
        {"no WAVE", with(8, {'A', 'V', 'I', ' '})},
        {"format block of 18 bytes", with(16, {18})},
        {"float samples", with(20, {3})},
        {"24 bits", with(34, {24})},
        {"another block where the data should be", with(36, {'L', 'I', 'S', 'T'})},
        {"no data", with(40, {0, 0, 0, 0})},
        {"data size past the file", with(40, {9, 0, 0, 0})},
        {"data size of 4 GiB", with(40, {0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const Case& c : cases) {
        rwav_t wav{};
        EXPECT_EQ(rwav_load(&wav, c.file.data(), c.file.size()), RWAV_ITERATE_ERROR) << c.name;
        // A refused load leaves no samples behind, so the loop has nothing to free.
        EXPECT_EQ(wav.samples, nullptr) << c.name;
    }
    rwav_t wav{};
    std::vector<uint8_t> file = with(0, {});
    EXPECT_EQ(rwav_load(&wav, file.data(), file.size()), RWAV_ITERATE_DONE) << "the file the cases start from";
    rwav_free(&wav);
}

}  // namespace
