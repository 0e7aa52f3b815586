/*
 * Builds a module in memory from the bytes of a MOD file. The tag gives the channel count and
 * tuning, and the highest pattern number in the sequence gives the pattern count; together these
 * fix where the sample data begins. The patterns are then read in order, followed by the
 * instruments, whose sample data lies back to back. A step that fails returns false up to
 * mod_load, which disposes of the partly built module and returns null.
 */
#include <algorithm>
#include <cstdlib>

#include "mod_format.h"
#include "module_build.h"
#include "module_data_reader.h"
#include "module_limits.h"
#include "module_loaders.h"
#include "tracker/fixed_point.h"

namespace {

// Channel count, C2 rate and gain named by the format tag.
struct mod_tag {
    bool recognised;
    int32_t channels;
    int32_t c2_rate;
    int32_t gain;
};

mod_tag read_tag(const module_data* data) {
    const int32_t first = data_u8(data, mod::kTag);
    const int32_t second = data_u8(data, mod::kTag + 1);
    if (data_text_equals(data, mod::kTag + 2, "K!") || data_text_equals(data, mod::kTag + 2, "T4") ||
        data_text_equals(data, mod::kTag + 2, "K.")) {
        return {true, 4, 8287, 64};
    }
    if (data_text_equals(data, mod::kTag + 2, "CH")) {
        // The count is written as two ASCII digits, and 528 is 48 * 11, the digits' offset: "12"
        // gives 490 + 50 - 528 = 12.
        return {true, first * 10 + second - 528, 8363, 32};
    }
    if (data_text_equals(data, mod::kTag + 2, "HN")) {
        return {true, first - 48, 8363, 32};
    }
    return {false, 0, 0, 0};
}

// Turns a period into a key number, or 0 for no note. The range test also keeps the product in 32
// bits: 1712 * 131072 is 224395264. The logarithm is negated because a higher key has a shorter
// period.
int32_t key_of_period(int32_t period) {
    if (period < mod::kLowestPeriod || period > mod::kHighestPeriod) {
        return 0;
    }
    const int32_t k = -12 * log_2((period * 131072) / 29021);
    // Rounds to the nearest key: if the half bit 0x4000 is set, adding it carries into the next
    // key, so 0x1C000 (3.5) becomes 4.
    return (k + (k & 0x4000)) >> 15;
}

void read_pattern(const module_data* data, int64_t offset, pattern* pat) {
    const int32_t cells = pat->num_rows * pat->num_channels;
    for (int32_t i = 0; i < cells; ++i) {
        const int64_t at = offset + i * mod::kCellSize;
        const int32_t b0 = data_u8(data, at);
        const int32_t b1 = data_u8(data, at + 1);
        const int32_t b2 = data_u8(data, at + 2);
        int32_t effect = b2 & 15;
        int32_t param = data_u8(data, at + 3);
        // In this replay, parameter 0 would repeat the stored slide, so these effects are dropped
        // when they carry none. Below, 5 and 6 likewise lose their volume slide and become plain 3
        // and 4.
        if (param == 0 && (effect < 3 || effect == 10)) {
            effect = 0;
        }
        if (param == 0 && (effect == 5 || effect == 6)) {
            effect -= 2;
        }
        if (effect == 8) {
            if (pat->num_channels == 4) {
                effect = 0;
                param = 0;
            } else {
                // Stretches 0..128 to the 0..255 panning range: 64 gives 127 and 128 gives 255.
                // Values above 128 are set to the middle, 128.
                param = param > 128 ? 128 : (param * 255) >> 7;
            }
        }
        note* cell = &pat->notes[i];
        cell->key = static_cast<uint8_t>(key_of_period((b0 & 15) << 8 | b1));
        // The instrument number has five bits, the top one kept in the first byte: b0 = 0x11 with
        // b2 = 0x2C gives 18.
        cell->instrument = static_cast<uint8_t>((b2 >> 4) | (b0 & 0x10));
        cell->effect = static_cast<uint8_t>(effect);
        cell->param = static_cast<uint8_t>(param);
    }
}

// Reads instrument i's header and its data at data_offset.
bool read_instrument(const module_data* data, int32_t index, int64_t data_offset, instrument* ins) {
    // Instruments count from 1, but their headers from 0.
    const int64_t header = mod::kSampleHeaders + (index - 1) * mod::kSampleHeaderSize;
    if (!allocate_samples(ins, 1)) {
        return false;
    }
    sample* sam = &ins->samples[0];
    data_ascii(data, header + mod::kSampleName, mod::kSampleNameLength, ins->name);
    data_ascii(data, header + mod::kSampleName, mod::kSampleNameLength, sam->name);
    const int64_t declared = data_u16be(data, header + mod::kSampleLength) * 2;
    // A file that ends early gives a shorter sample rather than a failure.
    const auto length = static_cast<int32_t>(std::min(declared, data_bytes_from(data, data_offset)));
    const int64_t loop_start = data_u16be(data, header + mod::kSampleLoopStart) * 2;
    int64_t loop_length = data_u16be(data, header + mod::kSampleLoopLength) * 2;
    // Cuts the loop at the sample's end: length 1000, start 800 and loop 400 leave 200. A start
    // past the end gives a negative length, which the next call passes as -1, like any loop under
    // 4 frames.
    if (loop_start + loop_length > length) {
        loop_length = length - loop_start;
    }
    set_sample_loop(sam, loop_start, loop_length < 4 ? -1 : loop_length, length);
    // The low nibble is a signed number, -8..7: 15 becomes 7 - 8 = -1, stored as -16.
    const int32_t fine_tune = ((data_u8(data, header + mod::kSampleFineTune) & 15) ^ 8) - 8;
    sam->fine_tune = static_cast<int16_t>(fine_tune * 16);
    const int32_t volume = data_u8(data, header + mod::kSampleVolume);
    sam->volume = static_cast<int16_t>((volume & 0x40) ? 64 : volume & 0x7F);
    if (!allocate_sample_data(sam, length)) {
        return false;
    }
    data_read_frames(data, data_offset, length, false, sam->data);
    // Linear interpolation in channel_mix.cpp also reads the frame after the current one, so the
    // entry past the last frame must be filled, and only after the data is in place.
    set_guard_entry(sam);
    return true;
}

bool read_body(const module_data* data, module* mod) {
    for (int32_t c = 0; c < mod->num_channels; ++c) {
        // Repeats left, right, right, left over each group of four channels.
        mod->default_panning[c] = (c & 3) == 1 || (c & 3) == 2 ? 204 : 51;
    }
    for (int32_t i = 0; i < mod->sequence_len; ++i) {
        mod->sequence[i] = static_cast<uint8_t>(data_u8(data, mod::kSequence + i) & 0x7F);
    }
    const int64_t pattern_size = static_cast<int64_t>(mod->num_channels) * mod::kPatternRows * mod::kCellSize;
    for (int32_t i = 0; i < mod->num_patterns; ++i) {
        if (!allocate_pattern(&mod->patterns[i], mod->num_channels, mod::kPatternRows)) {
            return false;
        }
        read_pattern(data, mod::kPatterns + i * pattern_size, &mod->patterns[i]);
    }
    int64_t data_offset = mod::kPatterns + mod->num_patterns * pattern_size;
    for (int32_t i = 1; i <= mod->num_instruments; ++i) {
        if (!read_instrument(data, i, data_offset, &mod->instruments[i])) {
            return false;
        }
        // Advances by the declared length, not the length actually read, since that is where the
        // next sample starts.
        data_offset += data_u16be(data, mod::kSampleHeaders + (i - 1) * mod::kSampleHeaderSize + mod::kSampleLength) * 2;
    }
    return true;
}

}  // namespace

struct module* mod_load(const module_data* data, char* message) {
    const mod_tag tag = read_tag(data);
    // read_tag has already run, so it relies on the data_ readers accepting offsets past the end.
    if (data->length < mod::kPatterns || !tag.recognised) {
        set_message(message, "MOD Format not recognised!");
        return nullptr;
    }
    auto* mod = static_cast<module*>(std::calloc(1, sizeof(module)));
    if (!mod) {
        return nullptr;
    }
    data_ascii(data, mod::kSongName, mod::kSongNameLength, mod->name);
    mod->num_channels = tag.channels;
    mod->c2_rate = tag.c2_rate;
    mod->gain = tag.gain;
    mod->num_instruments = mod::kInstrumentCount;
    mod->default_gvol = 64;
    mod->default_speed = 6;
    mod->default_tempo = 125;
    mod->sequence_len = data_u8(data, mod::kSequenceLength) & 0x7F;
    // All 128 entries are scanned, not only the first sequence_len, because patterns named only in
    // the unused tail still take up space before the samples. num_patterns starts at 0 from
    // calloc.
    for (int32_t i = 0; i < mod::kSequenceEntries; ++i) {
        const int32_t entry = data_u8(data, mod::kSequence + i) & 0x7F;
        mod->num_patterns = entry + 1 > mod->num_patterns ? entry + 1 : mod->num_patterns;
    }
    // The order matters: the counts are checked before they size the arrays, and the arrays must
    // exist before read_body fills them.
    if (!module_counts_are_sane(mod, message) || !allocate_module_arrays(mod) || !read_body(data, mod)) {
        dispose_module(mod);
        return nullptr;
    }
    return mod;
}
