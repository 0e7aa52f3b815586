/*
 * Turns an S3M file into a module. s3m_load reads the header, works out where the pointer tables
 * lie and which channel settings are kept, and puts these into an s3m_layout that the later steps
 * share. Once the counts are checked and the arrays allocated, read_body fills in the sequence,
 * panning, instruments and patterns in that order. Any failure disposes of the whole module and
 * returns null.
 */
#include <algorithm>
#include <cstdlib>

#include "module_build.h"
#include "module_data_reader.h"
#include "module_loaders.h"
#include "s3m_format.h"
#include "tracker/fixed_point.h"

namespace {

// Facts needed to read the body that the module itself does not keep. The table positions depend
// on the header's counts, so they are worked out per file.
struct s3m_layout {
    int64_t instrument_pointers;
    int64_t pattern_pointers;
    int64_t panning_table;
    bool signed_samples;
    int8_t channel_of_setting[s3m::kChannelSettingCount];  // -1: dropped
};

// Returns false with the reason in message, or when memory runs out.
bool read_instrument(const module_data* data, const s3m_layout& layout, int32_t index, instrument* ins,
                     char* message) {
    // Instruments count from 1 but their pointers from 0. A pointer of 0x0120 means offset 0x1200,
    // hence the 64-bit product.
    const int64_t offset =
        static_cast<int64_t>(data_u16le(data, layout.instrument_pointers + (index - 1) * 2)) * s3m::kParagraph;
    if (!allocate_samples(ins, 1)) {
        return false;
    }
    sample* sam = &ins->samples[0];
    // Read before the type is checked, so an instrument without a sample keeps its text.
    data_ascii(data, offset + s3m::kSampleName, s3m::kSampleNameLength, ins->name);
    const bool has_sample = data_u8(data, offset + s3m::kInstrumentType) == 1 && offset + 77 < data->length &&
                            data_text_equals(data, offset + s3m::kSampleMagic, "SC");
    // Such an instrument still gets one sample with a single silent frame, which the loop start of
    // 0 points at.
    if (!has_sample) {
        sam->loop_start = 0;
        sam->loop_length = 0;
        if (!allocate_sample_data(sam, 0)) {
                return false;
        }
        return true;
    }
    if (data_u8(data, offset + s3m::kSamplePacking) != 0) {
        set_message(message, "Packed samples not supported!");
        return false;
    }
    // The high byte comes first, then the low and the middle one: bytes 01 20 03 give 0x010320,
    // times 16 is 0x103200.
    const int64_t pointer = (static_cast<int64_t>(data_u8(data, offset + s3m::kSampleDataPointer)) << 16 |
                             data_u8(data, offset + s3m::kSampleDataPointer + 2) << 8 |
                             data_u8(data, offset + s3m::kSampleDataPointer + 1)) *
                            s3m::kParagraph;
    const int64_t data_offset = std::min<int64_t>(pointer, data->length);
    const int32_t flags = data_u8(data, offset + s3m::kSampleFlags);
    const bool sixteen_bit = (flags & 4) != 0;
    const int64_t bytes_per_frame = sixteen_bit ? 2 : 1;
    const int64_t declared = data_u32le(data, offset + s3m::kSampleLength);
    // Cut to what the file holds, so a large declared length cannot cause a large allocation. A
    // 16-bit sample of 1000 frames with 600 bytes left gets 300.
    const auto length =
        static_cast<int32_t>(std::min(declared, data_bytes_from(data, data_offset) / bytes_per_frame));
    const int64_t loop_start = data_u32le(data, offset + s3m::kSampleLoopStart);
    const int64_t loop_end = data_u32le(data, offset + s3m::kSampleLoopEnd);
    // The loop end is exclusive and cut to the sample: length 100, start 40 and end 120 give 60
    // frames.
    const int64_t loop_length = std::min<int64_t>(loop_end, length) - loop_start;
    // The -1 makes set_sample_loop store no loop.
    set_sample_loop(sam, loop_start, (flags & 1) && loop_length >= 1 ? loop_length : -1, length);
    sam->volume = static_cast<int16_t>(data_u8(data, offset + s3m::kSampleVolume));
    const int32_t c2_speed = static_cast<int32_t>(data_u32le(data, offset + s3m::kSampleC2Speed));
    const int32_t tune = log_2(c2_speed) * 12 + 774720;
    // The value has 15 fraction bits: the whole part goes to rel_note and the top 7 fraction bits
    // to fine_tune, so 0x14000 (2.5) gives 2 and 64.
    sam->rel_note = static_cast<int16_t>(tune >> 15);
    sam->fine_tune = static_cast<int16_t>((tune >> 8) & 0x7F);
    data_ascii(data, offset + s3m::kSampleName, s3m::kSampleNameLength, sam->name);
    if (!allocate_sample_data(sam, length)) {
        return false;
    }
    data_read_frames(data, data_offset, length, sixteen_bit, sam->data);
    // Unsigned data was read as if signed; flipping the top bit moves its middle to 0. Byte 0x80
    // was read as 0x8000 and becomes 0, byte 0xFF goes from 0xFF00 to 0x7F00.
    if (!layout.signed_samples) {
        for (int32_t i = 0; i < length; ++i) {
            sam->data[i] = static_cast<int16_t>(sam->data[i] ^ 0x8000);
        }
    }
    // Must follow the sign change, or the guard would be copied from an unconverted frame.
    set_guard_entry(sam);
    return true;
}

void read_pattern(const module_data* data, const s3m_layout& layout, int32_t index, pattern* pat) {
    const int64_t pointer =
        static_cast<int64_t>(data_u16le(data, layout.pattern_pointers + index * 2)) * s3m::kParagraph;
    int64_t position = (pointer < data->length ? pointer : 0) + 2;
    for (int32_t row = 0; row < s3m::kPatternRows; ++row) {
        // A row is a list of cells closed by a 0 byte. Reads past the data give 0 too, so a
        // cut-off pattern ends in empty rows.
        for (int32_t b = data_u8(data, position++); b != 0; b = data_u8(data, position++)) {
            note cell = {};
            // Bits 0 to 4 name the channel setting; bits 5, 6 and 7 tell whether key and
            // instrument, volume, and effect bytes follow.
            if (b & 32) {
                const int32_t key = data_u8(data, position++);
                // The high half is the octave and the low half the semitone, counted from 1
                // because 0 means no key: 0x45 becomes 4 * 12 + 5 + 1 = 54.
                cell.key = static_cast<uint8_t>(key == 255 ? 0 : key == 254 ? 254 : (key >> 4) * 12 + (key & 15) + 1);
                cell.instrument = static_cast<uint8_t>(data_u8(data, position++));
            }
            if (b & 64) {
                const int32_t volume = data_u8(data, position++) & 127;
                // Volumes 0 to 64 are stored as 16 to 80, which leaves 0 free to mean no volume.
                cell.volume = static_cast<uint8_t>(volume > 64 ? 0 : volume + 16);
            }
            if (b & 128) {
                const int32_t effect = data_u8(data, position++);
                const int32_t param = data_u8(data, position++);
                // Both bytes are taken even when the effect is dropped, so the next cell starts in
                // the right place.
                if (effect >= 1 && effect <= 63) {
                    cell.effect = static_cast<uint8_t>(0x80 + effect);
                    cell.param = static_cast<uint8_t>(param);
                }
            }
            const int32_t channel = layout.channel_of_setting[b & 31];
            // Checked only after the cell's bytes have been read, so a dropped channel does not
            // put the stream out of step.
            if (channel >= 0) {
                pat->notes[row * pat->num_channels + channel] = cell;
            }
        }
    }
}

void read_channels(const module_data* data, module* mod, s3m_layout* layout) {
    int32_t count = 0;
    for (int32_t i = 0; i < s3m::kChannelSettingCount; ++i) {
        const int64_t at = s3m::kChannelSettings + i;
        const bool given = at >= data->length || data_u8(data, at) < 16;
        // Kept settings are numbered without gaps: settings 0, 255 and 8 become channels 0, -1 and
        // 1.
        layout->channel_of_setting[i] = static_cast<int8_t>(given ? count++ : -1);
    }
    mod->num_channels = count;
}

void read_panning(const module_data* data, module* mod, const s3m_layout& layout) {
    const bool stereo = (data_u8(data, s3m::kMasterVolume) & 0x80) != 0;
    const bool table = data_u8(data, s3m::kPanningTableFlag) == s3m::kPanningTablePresent;
    for (int32_t i = 0; i < s3m::kChannelSettingCount; ++i) {
        const int32_t channel = layout.channel_of_setting[i];
        if (channel < 0) {
            continue;
        }
        // Positions run from 0 to 15: 7 for mono, 3 or 12 for the stereo sides. The factor 17
        // below spreads them over 0 to 255, so 3 becomes 51 and 12 becomes 204.
        int32_t pan = !stereo ? 7 : (data_u8(data, s3m::kChannelSettings + i) > 7 ? 12 : 3);
        const int32_t entry = data_u8(data, layout.panning_table + i);
        // A table entry replaces the default only when its bit 5 is set. Entries are found by
        // setting, not by the packed channel number.
        if (table && (entry & 0x20)) {
            pan = entry & 15;
        }
        mod->default_panning[channel] = static_cast<uint8_t>(pan * 17);
    }
}

bool read_body(const module_data* data, module* mod, const s3m_layout& layout, char* message) {
    for (int32_t i = 0; i < mod->sequence_len; ++i) {
        mod->sequence[i] = static_cast<uint8_t>(data_u8(data, s3m::kSequence + i));
    }
    // Checked before samples and patterns are read, so an unplayable file fails early.
    if (!sequence_names_a_pattern(mod, message)) {
        return false;
    }
    read_panning(data, mod, layout);
    // Starts at 1, since allocate_module_arrays has already made instrument 0.
    for (int32_t i = 1; i <= mod->num_instruments; ++i) {
        if (!read_instrument(data, layout, i, &mod->instruments[i], message)) {
            return false;
        }
    }
    for (int32_t i = 0; i < mod->num_patterns; ++i) {
        if (!allocate_pattern(&mod->patterns[i], mod->num_channels, s3m::kPatternRows)) {
            return false;
        }
        read_pattern(data, layout, i, &mod->patterns[i]);
    }
    return true;
}

}  // namespace

struct module* s3m_load(const module_data* data, char* message) {
    auto* mod = static_cast<module*>(std::calloc(1, sizeof(module)));
    if (!mod) {
        return nullptr;
    }
    s3m_layout layout = {};
    data_ascii(data, s3m::kSongName, s3m::kSongNameLength, mod->name);
    mod->sequence_len = data_u16le(data, s3m::kSequenceLength);
    mod->num_instruments = data_u16le(data, s3m::kInstrumentCount);
    mod->num_patterns = data_u16le(data, s3m::kPatternCount);
    mod->fast_vol_slides = (data_u8(data, s3m::kFlags) & s3m::kFastVolumeSlidesFlag) ||
                           data_u16le(data, s3m::kTrackerVersion) == s3m::kFastSlidingVersion;
    layout.signed_samples = data_u16le(data, s3m::kSampleFormat) == s3m::kSignedSamples;
    // The file's global volume byte goes to 255; the replay's range is 0..64.
    mod->default_gvol = std::min(data_u8(data, s3m::kGlobalVolume), 64);
    mod->default_speed = data_u8(data, s3m::kDefaultSpeed);
    mod->default_tempo = data_u8(data, s3m::kDefaultTempo);
    mod->gain = data_u8(data, s3m::kMasterVolume) & 0x7F;
    mod->c2_rate = 8363;
    // The tables follow one another with two bytes per pointer. With 20 sequence entries, 10
    // instruments and 8 patterns they start at 116, 136 and 152.
    layout.instrument_pointers = s3m::kSequence + mod->sequence_len;
    layout.pattern_pointers = layout.instrument_pointers + mod->num_instruments * 2;
    layout.panning_table = layout.pattern_pointers + mod->num_patterns * 2;
    // Sets num_channels, so it must run before the count check and the allocations.
    read_channels(data, mod, &layout);
    // The order matters: counts are checked before memory is taken for them, and the body is read
    // only into arrays that exist.
    if (!module_counts_are_sane(mod, message) || !allocate_module_arrays(mod) ||
        !read_body(data, mod, layout, message)) {
        dispose_module(mod);
        return nullptr;
    }
    return mod;
}
