/*
 * Builds an in-memory module from the bytes of an XM file. xm_load checks the version, copies the
 * header fields and allocates the arrays, then read_body fills the sequence, the patterns and the
 * instruments. Blocks are not found through a table: each pattern or instrument reader returns the
 * offset where its block ends, and the next one starts there. An offset of -1 means failure, which
 * ends both loops and makes xm_load dispose of the module and return null.
 */
#include <algorithm>
#include <cstdlib>

#include "module_build.h"
#include "module_data_reader.h"
#include "module_limits.h"
#include "module_loaders.h"
#include "xm_format.h"

namespace {

// Reads a pattern at offset; returns the offset of the next one, or -1
// with the reason in message.
int64_t read_pattern(const module_data* data, int64_t offset, module* mod, pattern* pat, char* message) {
    if (data_u8(data, offset + xm::kPatternPacking) != 0) {
        set_message(message, "Unknown pattern packing type!");
        return -1;
    }
    const int32_t rows = std::max(data_u16le(data, offset + xm::kPatternRows), 1);
    if (rows > kMaxRows) {
        set_message(message, "XM pattern has too many rows!");
        return -1;
    }
    if (!allocate_pattern(pat, mod->num_channels, rows)) {
        return -1;
    }
    const int64_t header_length = data_u32le(data, offset + xm::kPatternHeaderLength);
    const int32_t packed_size = data_u16le(data, offset + xm::kPatternPackedSize);
    int64_t position = offset + header_length;
    // The end comes from the sizes in the header, not from where unpacking stops, so a cell that
    // unpacks oddly does not shift the patterns after it.
    const int64_t next = position + packed_size;
    if (packed_size == 0) {
        return next;
    }
    const int32_t cells = rows * mod->num_channels;
    for (int32_t i = 0; i < cells; ++i) {
        int32_t flags = data_u8(data, position);
        uint8_t fields[5] = {};
        // With bit 7 set the byte is a mask of the fields that follow: 0x83 is followed by key and
        // instrument only. Without it the byte is itself the key, so position stays put and all
        // five fields are read.
        if (flags & 0x80) {
            ++position;
        } else {
            flags = 0x1F;
        }
        for (int32_t field = 0; field < 5; ++field) {
            if (flags & (1 << field)) {
                fields[field] = static_cast<uint8_t>(data_u8(data, position++));
            }
        }
        note* cell = &pat->notes[i];
        cell->key = fields[0];
        cell->instrument = fields[1];
        cell->volume = fields[2];
        if (fields[3] < 64) {
            cell->effect = fields[3];
            cell->param = fields[4];
        }
    }
    return next;
}

// Fills env from (tick, value) pairs of 16-bit numbers, four bytes a pair; the offsets passed in
// let it serve volume and panning alike. With delta_ticks a stored tick is the distance from the
// point before: stored 0, 10, 4 gives 0, 10, 14, whereas plain ticks 0, 10, 4 become 0, 10, 10.
void read_envelope(const module_data* data, int64_t offset, int64_t points, int64_t count_at,
                   int64_t sustain_at, int64_t type_at, bool delta_ticks, envelope* env) {
    int32_t count = data_s8(data, offset + count_at);
    if (count > kMaxEnvelopePoints) {
        count = 0;
    }
    env->num_points = static_cast<int8_t>(count);
    const int32_t type = data_u8(data, offset + type_at);
    env->enabled = (type & 1) && count >= 1;
    env->sustain = (type & 2) ? 1 : 0;
    env->looped = (type & 4) ? 1 : 0;
    int32_t tick = 0;
    int32_t previous = 0;
    // Every slot is filled whatever the count is, because the sustain and loop lookups below do
    // not consult num_points.
    for (int32_t p = 0; p < kMaxEnvelopePoints; ++p) {
        const int32_t stored = static_cast<int16_t>(data_u16le(data, offset + points + p * 4));
        tick = delta_ticks ? static_cast<int16_t>(tick + stored) : stored;
        // Ticks must not run backwards: interpolation divides by their
        // differences and assumes the point lies ahead.
        previous = std::clamp(tick, previous, 32767);
        env->points_tick[p] = static_cast<int16_t>(previous);
        const int32_t value = data_u16le(data, offset + points + p * 4 + 2);
        env->points_ampl[p] = static_cast<int16_t>(std::min(value, kMaxEnvelopeValue));
    }
    env->sustain_tick = env->points_tick[data_u8(data, offset + sustain_at) & 15];
    env->loop_start_tick = env->points_tick[data_u8(data, offset + sustain_at + 1) & 15];
    env->loop_end_tick = env->points_tick[data_u8(data, offset + sustain_at + 2) & 15];
}

// Reads one sample's header at header and its data at data_offset.
bool read_sample(const module_data* data, int64_t header, int64_t data_offset, sample* sam) {
    const int64_t byte_length = data_u32le(data, header + xm::kSampleLength);
    int64_t loop_start = data_u32le(data, header + xm::kSampleLoopStart);
    int64_t loop_length = data_u32le(data, header + xm::kSampleLoopLength);
    const int32_t type = data_u8(data, header + xm::kSampleType);
    const bool sixteen_bit = (type & 0x10) != 0;
    // Data that ends early yields a shorter sample rather than a failure, and an odd last byte of
    // 16-bit data is dropped.
    const int64_t present = std::min(byte_length, data_bytes_from(data, data_offset));
    const int32_t length = static_cast<int32_t>(sixteen_bit ? present / 2 : present);
    if (sixteen_bit) {
        // The file gives loops in bytes, while set_sample_loop gets frames, the unit of length.
        loop_start /= 2;
        loop_length /= 2;
    }
    if ((type & 3) == 0) {
        loop_length = -1;
    }
    set_sample_loop(sam, loop_start, loop_length, length);
    sam->volume = static_cast<int16_t>(data_u8(data, header + xm::kSampleVolume));
    sam->fine_tune = static_cast<int16_t>(data_s8(data, header + xm::kSampleFineTune));
    sam->panning = static_cast<int16_t>(data_u8(data, header + xm::kSamplePanning) + 1);
    sam->rel_note = static_cast<int16_t>(data_s8(data, header + xm::kSampleRelativeNote));
    data_ascii(data, header + xm::kSampleName, xm::kSampleNameLength, sam->name);
    if (!allocate_sample_data(sam, length)) {
        return false;
    }
    data_read_frames(data, data_offset, length, sixteen_bit, sam->data);
    // Each stored frame is the difference from the one before, so a running sum restores the wave:
    // 100, 50, -30 becomes 100, 150, 120. The cast wraps the sum to 16 bits, which undoes
    // differences that wrapped when they were stored.
    int16_t amplitude = 0;
    for (int32_t i = 0; i < length; ++i) {
        amplitude = static_cast<int16_t>(amplitude + sam->data[i]);
        sam->data[i] = amplitude;
    }
    // This and the unrolling must follow the sum, as they need finished amplitudes and not
    // differences.
    set_guard_entry(sam);
    if ((type & 2) && sam->loop_length > 0) {
        unroll_ping_pong(sam);
    }
    return true;
}

// Reads instrument ins at offset; returns the offset of the next one, or -1.
int64_t read_instrument(const module_data* data, int64_t offset, bool delta_ticks, instrument* ins,
                        char* message) {
    const int64_t header_size = data_u32le(data, offset + xm::kInstrumentHeaderSize);
    data_ascii(data, offset + xm::kInstrumentName, xm::kInstrumentNameLength, ins->name);
    const int32_t count = data_u16le(data, offset + xm::kInstrumentSampleCount);
    if (count > kMaxSamplesPerInstrument) {
        set_message(message, "XM instrument has too many samples!");
        return -1;
    }
    // An instrument without samples still gets one entry, which receives empty data at the end of
    // this function.
    if (!allocate_samples(ins, std::max(count, 1))) {
        return -1;
    }
    if (count > 0) {
        for (int32_t key = 1; key < 97; ++key) {
            // The map's first byte belongs to key 1, so key 49 is read at 33 + 48 = 81 from the
            // instrument's start.
            ins->key_to_sample[key] = static_cast<int8_t>(data_u8(data, offset + xm::kKeyMap + key - 1));
        }
        read_envelope(data, offset, xm::kVolumeEnvelopePoints, xm::kVolumePointCount, xm::kVolumeSustainPoint,
                      xm::kVolumeType, delta_ticks, &ins->vol_env);
        read_envelope(data, offset, xm::kPanningEnvelopePoints, xm::kPanningPointCount,
                      xm::kPanningSustainPoint, xm::kPanningType, delta_ticks, &ins->pan_env);
        ins->vib_type = static_cast<uint8_t>(data_u8(data, offset + xm::kVibratoType));
        ins->vib_sweep = static_cast<uint8_t>(data_u8(data, offset + xm::kVibratoSweep));
        ins->vib_depth = static_cast<uint8_t>(data_u8(data, offset + xm::kVibratoDepth));
        ins->vib_rate = static_cast<uint8_t>(data_u8(data, offset + xm::kVibratoRate));
        ins->vol_fadeout = data_u16le(data, offset + xm::kFadeOut);
    }
    const int64_t headers = offset + header_size;
    // All sample headers come first, then all sample data in the same order. With a header size of
    // 263 and two samples, the headers start at offset + 263 and the data at offset + 343.
    int64_t sample_data = headers + count * xm::kSampleHeaderSize;
    for (int32_t s = 0; s < count; ++s) {
        const int64_t header = headers + s * xm::kSampleHeaderSize;
        if (!read_sample(data, header, sample_data, &ins->samples[s])) {
                return -1;
        }
        // Advances by the declared byte length, not by the frame count read_sample kept, which may
        // be halved or clipped.
        sample_data += data_u32le(data, header + xm::kSampleLength);
    }
    if (count == 0 && !allocate_sample_data(&ins->samples[0], 0)) {
        return -1;
    }
    return sample_data;
}

bool read_body(const module_data* data, module* mod, char* message) {
    const bool delta_ticks = data_text_equals(data, xm::kTrackerName, "DigiBooster Pro");
    for (int32_t i = 0; i < mod->sequence_len; ++i) {
        const int32_t entry = data_u8(data, xm::kSequence + i);
        mod->sequence[i] = static_cast<uint8_t>(entry < mod->num_patterns ? entry : 0);
    }
    if (!sequence_names_a_pattern(mod, message)) {
        return false;
    }
    // kHeaderSize is both where the size field lies and the point that size is counted from: a
    // size of 276 puts the first pattern at 336.
    int64_t offset = xm::kHeaderSize + data_u32le(data, xm::kHeaderSize);
    for (int32_t i = 0; i < mod->num_patterns && offset >= 0; ++i) {
        offset = read_pattern(data, offset, mod, &mod->patterns[i], message);
    }
    // Instruments are numbered from 1, so entry 0 is not filled from the file.
    for (int32_t i = 1; i <= mod->num_instruments && offset >= 0; ++i) {
        offset = read_instrument(data, offset, delta_ticks, &mod->instruments[i], message);
    }
    return offset >= 0;
}

}  // namespace

struct module* xm_load(const module_data* data, char* message) {
    if (data_u16le(data, xm::kVersion) != xm::kSupportedVersion || data->length <= 59) {
        set_message(message, "XM format version must be 0x0104!");
        return nullptr;
    }
    auto* mod = static_cast<module*>(std::calloc(1, sizeof(module)));
    if (!mod) {
        return nullptr;
    }
    data_ascii(data, xm::kSongName, xm::kSongNameLength, mod->name);
    mod->sequence_len = data_u16le(data, xm::kSequenceLength);
    mod->num_channels = data_u16le(data, xm::kChannelCount);
    mod->num_patterns = data_u16le(data, xm::kPatternCount);
    mod->num_instruments = data_u16le(data, xm::kInstrumentCount);
    mod->linear_periods = data_u16le(data, xm::kFlags) & 1;
    mod->default_speed = data_u16le(data, xm::kDefaultSpeed);
    mod->default_tempo = data_u16le(data, xm::kDefaultTempo);
    mod->default_gvol = 64;
    mod->c2_rate = 8363;
    mod->gain = 64;
    // The counts must be set before this line, and the order of the two calls matters: arrays are
    // allocated only for counts that passed the check.
    if (!module_counts_are_sane(mod, message) || !allocate_module_arrays(mod)) {
        dispose_module(mod);
        return nullptr;
    }
    for (int32_t c = 0; c < mod->num_channels; ++c) {
        mod->default_panning[c] = 128;
    }
    if (!read_body(data, mod, message)) {
        dispose_module(mod);
        return nullptr;
    }
    return mod;
}
