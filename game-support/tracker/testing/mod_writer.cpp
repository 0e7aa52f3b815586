/*
 * Turns a Tune into the bytes of a MOD file in one pass: name, 31 instrument slots, sequence, tag,
 * patterns, then sample data. Nothing in the file points to the sample data, so its order must
 * match the slots and each stored length must match the bytes written later. An instrument
 * contributes its first sample only.
 */
#include <cmath>
#include <string>

#include "byte_writer.h"
#include "tune_writer.h"

namespace tune {

namespace {

// The Amiga period whose key, as the loader rounds it, is key.
int period_of_key(int key) {
    // Key 49 gives 7255.25 / 2^(49/12), which rounds to 428.
    return static_cast<int>(std::lround(7255.25 / std::pow(2.0, key / 12.0)));
}

// The tag fills its four characters for counts up to 99: 6 gives 6CHN and 12 gives 12CH.
std::string tag_of(int channels) {
    if (channels == 4) {
        return "M.K.";
    }
    if (channels < 10) {
        return std::to_string(channels) + "CHN";
    }
    return std::to_string(channels) + "CH";
}

}  // namespace

std::vector<uint8_t> write_mod(const Tune& tune) {
    ByteWriter out;
    out.text(tune.name, 20);
    for (size_t i = 0; i < 31; ++i) {
        if (i >= tune.instruments.size() || tune.instruments[i].samples.empty()) {
            out.zeros(30);
            continue;
        }
        const Sample& s = tune.instruments[i].samples[0];
        out.text(tune.instruments[i].name, 22);
        // Lengths count pairs of bytes, so 101 frames give 50, and the data loop below rounds the
        // same way and writes 100 bytes.
        out.u16be(static_cast<int>(s.frames.size() / 2));
        out.u8(s.fine_tune & 15);
        out.u8(s.volume);
        out.u16be(s.loop_length > 0 ? s.loop_start / 2 : 0);
        out.u16be(s.loop_length > 0 ? s.loop_length / 2 : 1);
    }
    out.u8(static_cast<int>(tune.sequence.size()));
    out.u8(127);
    for (size_t i = 0; i < 128; ++i) {
        out.u8(i < tune.sequence.size() ? tune.sequence[i] : 0);
    }
    out.text(tag_of(tune.channels), 4);
    for (const Pattern& pattern : tune.patterns) {
        for (int row = 0; row < 64; ++row) {
            for (int c = 0; c < tune.channels; ++c) {
                Cell cell;
                if (row < pattern.rows) {
                    cell = pattern.cells[static_cast<size_t>(row * tune.channels + c)];
                }
                const int period = cell.key > 0 && cell.key < 97 ? period_of_key(cell.key) : 0;
                // The instrument number is split over two bytes: 17 puts 0x10 here and 1 in the
                // high half of the third byte.
                out.u8((cell.instrument & 0x10) | (period >> 8));
                out.u8(period & 0xFF);
                out.u8((cell.instrument & 15) << 4 | (cell.effect & 15));
                out.u8(cell.param);
            }
        }
    }
    for (size_t i = 0; i < 31 && i < tune.instruments.size(); ++i) {
        if (tune.instruments[i].samples.empty()) {
            continue;
        }
        const Sample& s = tune.instruments[i].samples[0];
        for (size_t f = 0; f < s.frames.size() / 2 * 2; ++f) {
            out.u8(s.frames[f] >> 8);
        }
    }
    return out.bytes();
}

}  // namespace tune
