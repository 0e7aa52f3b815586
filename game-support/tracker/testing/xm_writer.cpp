/*
 * Writes a Tune as an XM file from front to back: write_xm emits the header and sequence, then
 * each pattern and instrument follows directly on the one before. The header sizes are literal
 * numbers that must match the fields emitted, so adding or removing a field means changing its
 * number too. Two helpers prepare the input: add_pattern extends a Tune, and synth_wave makes
 * sample frames.
 */
#include <algorithm>
#include <cmath>

#include "byte_writer.h"
#include "tune_writer.h"

namespace tune {

namespace {

void write_pattern(ByteWriter& out, const Pattern& pattern) {
    // The cells are packed apart because their size goes into the header before them. Bit 7 is set
    // on each mask and zero fields are left out, so an empty cell takes one byte, 0x80, and key 49
    // with instrument 1 takes 0x83, 49, 1.
    ByteWriter packed;
    for (const Cell& cell : pattern.cells) {
        const int fields[5] = {cell.key, cell.instrument, cell.volume, cell.effect, cell.param};
        int flags = 0x80;
        for (int f = 0; f < 5; ++f) {
            flags |= fields[f] ? 1 << f : 0;
        }
        packed.u8(flags);
        for (int f = 0; f < 5; ++f) {
            if (fields[f]) {
                packed.u8(fields[f]);
            }
        }
    }
    out.u32le(9);
    out.u8(0);
    out.u16le(pattern.rows);
    out.u16le(static_cast<int>(packed.size()));
    out.bytes().insert(out.bytes().end(), packed.bytes().begin(), packed.bytes().end());
}

// Writes 12 slots, 48 bytes in all, however many points there are; unused slots are zero and
// points past the twelfth are not written.
void write_envelope_points(ByteWriter& out, const Envelope& env) {
    for (size_t p = 0; p < 12; ++p) {
        out.u16le(p < env.points.size() ? env.points[p].first : 0);
        out.u16le(p < env.points.size() ? env.points[p].second : 0);
    }
}

int envelope_type(const Envelope& env) {
    return (env.enabled ? 1 : 0) | (env.sustain_point >= 0 ? 2 : 0) | (env.loop_start_point >= 0 ? 4 : 0);
}

void write_instrument(ByteWriter& out, const Instrument& ins) {
    const int count = static_cast<int>(ins.samples.size());
    // 29 is 4 + 22 + 1 + 2, the fields up to the sample count; the fields from there through the
    // 22 zeros bring it to 263.
    out.u32le(count > 0 ? 263 : 29);
    out.text(ins.name, 22);
    out.u8(0);
    out.u16le(count);
    if (count == 0) {
        return;
    }
    out.u32le(40);
    for (int k = 0; k < 96; ++k) {
        out.u8(ins.key_map.empty() ? 0 : ins.key_map[static_cast<size_t>(k)]);
    }
    write_envelope_points(out, ins.volume_envelope);
    write_envelope_points(out, ins.panning_envelope);
    for (const Envelope* env : {&ins.volume_envelope, &ins.panning_envelope}) {
        out.u8(static_cast<int>(env->points.size()));
    }
    for (const Envelope* env : {&ins.volume_envelope, &ins.panning_envelope}) {
        // An absent point is -1 and is written as 0; for sustain and loop start, the bits from
        // envelope_type tell it from a real point 0.
        out.u8(std::max(env->sustain_point, 0));
        out.u8(std::max(env->loop_start_point, 0));
        out.u8(std::max(env->loop_end_point, 0));
    }
    out.u8(envelope_type(ins.volume_envelope));
    out.u8(envelope_type(ins.panning_envelope));
    out.u8(ins.vibrato_type);
    out.u8(ins.vibrato_sweep);
    out.u8(ins.vibrato_depth);
    out.u8(ins.vibrato_rate);
    out.u16le(ins.fade_out);
    out.zeros(22);
    for (const Sample& s : ins.samples) {
        const int bytes_per_frame = s.sixteen_bit ? 2 : 1;
        out.u32le(static_cast<int64_t>(s.frames.size()) * bytes_per_frame);
        out.u32le(s.loop_start * bytes_per_frame);
        out.u32le(s.loop_length * bytes_per_frame);
        out.u8(s.volume);
        out.u8(s.fine_tune);
        out.u8((s.loop_length > 0 ? (s.ping_pong ? 2 : 1) : 0) | (s.sixteen_bit ? 0x10 : 0));
        out.u8(s.panning >= 0 ? s.panning : 128);
        out.u8(s.rel_note);
        out.u8(0);
        out.text(s.name, 22);
    }
    for (const Sample& s : ins.samples) {
        // Each sample starts again from 0. Differences are cut to the field's width, and a sum
        // that wraps undoes that: -30000 to 30000 is 60000, stored as -5536.
        int previous = 0;
        for (int16_t frame : s.frames) {
            const int value = s.sixteen_bit ? frame : frame >> 8;
            const int delta = value - previous;
            previous = value;
            if (s.sixteen_bit) {
                out.u16le(delta);
            } else {
                out.u8(delta);
            }
        }
    }
}

}  // namespace

// The cells are sized from channels as it is now, so set channels before adding patterns; changing
// it later leaves them with the wrong layout.
int Tune::add_pattern(int rows) {
    Pattern pattern;
    pattern.rows = rows;
    pattern.cells.resize(static_cast<size_t>(rows * channels));
    patterns.push_back(pattern);
    return static_cast<int>(patterns.size()) - 1;
}

std::vector<uint8_t> write_xm(const Tune& tune) {
    ByteWriter out;
    out.text("Extended Module: ", 17);
    out.text(tune.name, 20);
    out.u8(0x1A);
    out.text("Mivu tune writer", 20, ' ');
    out.u16le(0x0104);
    // The size counts from this field's own start: 4 bytes, eight 16-bit fields and 256 sequence
    // bytes.
    out.u32le(276);
    out.u16le(static_cast<int>(tune.sequence.size()));
    out.u16le(0);
    out.u16le(tune.channels);
    out.u16le(static_cast<int>(tune.patterns.size()));
    out.u16le(static_cast<int>(tune.instruments.size()));
    out.u16le(tune.linear_periods ? 1 : 0);
    out.u16le(tune.speed);
    out.u16le(tune.tempo);
    for (size_t i = 0; i < 256; ++i) {
        out.u8(i < tune.sequence.size() ? tune.sequence[i] : 0);
    }
    for (const Pattern& pattern : tune.patterns) {
        write_pattern(out, pattern);
    }
    for (const Instrument& ins : tune.instruments) {
        write_instrument(out, ins);
    }
    return out.bytes();
}

std::vector<int16_t> synth_wave(int shape, int cycle_frames, int cycles, int amplitude) {
    std::vector<int16_t> frames;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < cycle_frames * cycles; ++i) {
        // The remainder makes every cycle identical. With 4 frames and amplitude 100 the sine is
        // 0, 100, 0, -100 and the saw is -100, -50, 0, 50.
        const double phase = static_cast<double>(i % cycle_frames) / cycle_frames;
        double value = 0;
        switch (shape) {
        case 0: value = std::sin(2 * pi * phase); break;
        case 1: value = phase < 0.5 ? 1 : -1; break;
        default: value = 2 * phase - 1; break;
        }
        frames.push_back(static_cast<int16_t>(std::lround(value * amplitude)));
    }
    return frames;
}

}  // namespace tune
