/*
 * Builds an S3M file whose blocks are found through pointers counted in units of 16 bytes.
 * write_s3m writes the header, channel map, sequence and a zeroed pointer table, then adds blank
 * instrument headers and the patterns, patching each pointer as its block is placed. A last pass
 * appends the sample data and fills in the instrument headers, since only then is each sample's
 * position known. Every block that is pointed to must start on a multiple of 16.
 */
#include "byte_writer.h"
#include "tune_writer.h"

namespace tune {

namespace {

void write_pattern(ByteWriter& out, const Tune& tune, const Pattern& pattern) {
    const size_t start = out.size();
    out.u16le(0);
    for (int row = 0; row < 64; ++row) {
        for (int c = 0; c < tune.channels && row < pattern.rows; ++c) {
            const Cell& cell = pattern.cells[static_cast<size_t>(row * tune.channels + c)];
            // The low five bits hold the channel and the upper three say which fields follow. A
            // cell with nothing in it is skipped, which also keeps channel 0 from writing a 0 that
            // would end the row.
            int what = c;
            what |= cell.key || cell.instrument ? 32 : 0;
            what |= cell.volume ? 64 : 0;
            what |= cell.effect || cell.param ? 128 : 0;
            if (what == c) {
                continue;
            }
            out.u8(what);
            if (what & 32) {
                int key = 255;
                if (cell.key >= 97) {
                    key = 254;
                } else if (cell.key > 0) {
                    // The octave goes in the high half and the semitone in the low: key 49 counts
                    // as 48, so 4 and 0, or 0x40.
                    key = ((cell.key - 1) / 12) << 4 | (cell.key - 1) % 12;
                }
                out.u8(key);
                out.u8(cell.instrument);
            }
            if (what & 64) {
                out.u8(cell.volume - 1);
            }
            if (what & 128) {
                out.u8(cell.effect);
                out.u8(cell.param);
            }
        }
        out.u8(0);
    }
    // The length written over the placeholder includes the placeholder's own two bytes.
    out.put_u16le(start, static_cast<int>(out.size() - start));
}

}  // namespace

std::vector<uint8_t> write_s3m(const Tune& tune) {
    ByteWriter out;
    const int orders = static_cast<int>(tune.sequence.size());
    const int instruments = static_cast<int>(tune.instruments.size());
    const int patterns = static_cast<int>(tune.patterns.size());
    out.text(tune.name, 28);
    out.u8(0x1A);
    out.u8(16);
    out.zeros(2);
    out.u16le(orders);
    out.u16le(instruments);
    out.u16le(patterns);
    out.u16le(0);
    out.u16le(0x1320);
    out.u16le(2);
    out.text("SCRM", 4);
    out.u8(64);
    out.u8(tune.speed);
    out.u8(tune.tempo);
    out.u8(0x80 | 48);
    out.u8(0);
    out.u8(0);
    out.zeros(10);
    for (int c = 0; c < 32; ++c) {
        // Even channels count up from 0, odd ones from 8, and unused ones get 255: four channels
        // give 0, 8, 1, 9.
        out.u8(c < tune.channels ? ((c & 1) ? 8 + c / 2 : c / 2) : 255);
    }
    for (int i = 0; i < orders; ++i) {
        out.u8(tune.sequence[static_cast<size_t>(i)]);
    }
    const size_t pointers = out.size();
    out.zeros(static_cast<size_t>(instruments + patterns) * 2);
    for (int i = 0; i < instruments; ++i) {
        out.align(16);
        out.put_u16le(pointers + static_cast<size_t>(i) * 2, static_cast<int>(out.size() / 16));
        out.zeros(80);
    }
    for (int i = 0; i < patterns; ++i) {
        out.align(16);
        out.put_u16le(pointers + static_cast<size_t>(instruments + i) * 2, static_cast<int>(out.size() / 16));
        write_pattern(out, tune, tune.patterns[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < instruments; ++i) {
        const Instrument& ins = tune.instruments[static_cast<size_t>(i)];
        const size_t header = static_cast<size_t>(out.bytes()[pointers + i * 2] | out.bytes()[pointers + i * 2 + 1] << 8) * 16;
        // This refers to the vector itself and not to its storage, so indexing through it stays
        // valid while out grows below.
        auto& bytes = out.bytes();
        bytes[header] = ins.samples.empty() ? 0 : 1;
        for (size_t k = 0; k < 28 && k < ins.name.size(); ++k) {
            bytes[header + 48 + k] = static_cast<uint8_t>(ins.name[k]);
        }
        bytes[header + 76] = 'S';
        bytes[header + 77] = 'C';
        bytes[header + 78] = 'R';
        bytes[header + 79] = 'S';
        if (ins.samples.empty()) {
            continue;
        }
        const Sample& s = ins.samples[0];
        out.align(16);
        const size_t paragraph = out.size() / 16;
        // The 24-bit position is stored high byte, low byte, middle byte: 0x012345 becomes 01, 45,
        // 23.
        bytes[header + 13] = static_cast<uint8_t>(paragraph >> 16);
        bytes[header + 14] = static_cast<uint8_t>(paragraph);
        bytes[header + 15] = static_cast<uint8_t>(paragraph >> 8);
        auto put32 = [&](size_t at, int64_t v) {
            for (int b = 0; b < 4; ++b) {
                bytes[header + at + static_cast<size_t>(b)] = static_cast<uint8_t>(v >> (8 * b));
            }
        };
        put32(16, static_cast<int64_t>(s.frames.size()));
        put32(20, s.loop_start);
        put32(24, s.loop_start + s.loop_length);
        bytes[header + 28] = static_cast<uint8_t>(s.volume);
        bytes[header + 31] = static_cast<uint8_t>((s.loop_length > 0 ? 1 : 0) | (s.sixteen_bit ? 4 : 0));
        put32(32, s.c2_speed);
        for (int16_t frame : s.frames) {
            if (s.sixteen_bit) {
                // Flipping the top bit turns signed frames into unsigned ones: -32768 becomes 0
                // and 0 becomes 32768.
                out.u16le(frame ^ 0x8000);
            } else {
                out.u8((frame >> 8) ^ 0x80);
            }
        }
    }
    return out.bytes();
}

}  // namespace tune
