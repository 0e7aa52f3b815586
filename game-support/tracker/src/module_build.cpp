/*
 * Provides the building steps a loader runs in order: the counts are checked, the arrays are
 * allocated for them, then patterns and samples are allocated and filled. Memory comes zeroed, and
 * a failed allocation is reported by false alone, with the blocks already attached to the module
 * left for its owner to free. A sample's loop must be stored before its guard entry is written or
 * its ping-pong loop unrolled, as both work from the stored loop.
 */
#include "module_build.h"

#include <cstdlib>
#include <cstring>

#include "module_limits.h"

void set_message(char* message, const char* text) {
    // strncpy writes no NUL when text fills the limit, so the last byte is set by hand.
    std::strncpy(message, text, kModuleMessageSize - 1);
    message[kModuleMessageSize - 1] = '\0';
}

bool allocate_sample_data(sample* sam, int32_t length) {
    // The extra frame holds the guard entry: loop start plus loop length is at most length, so
    // that index always exists.
    sam->data = static_cast<int16_t*>(std::calloc(static_cast<size_t>(length) + 1, sizeof(int16_t)));
    return sam->data != nullptr;
}

bool allocate_samples(instrument* ins, int32_t num_samples) {
    ins->num_samples = num_samples;
    ins->samples = static_cast<sample*>(std::calloc(static_cast<size_t>(num_samples), sizeof(sample)));
    return ins->samples != nullptr;
}

bool allocate_pattern(pattern* pat, int32_t num_channels, int32_t num_rows) {
    pat->num_channels = num_channels;
    pat->num_rows = num_rows;
    const size_t cells = static_cast<size_t>(num_channels) * static_cast<size_t>(num_rows);
    // calloc may return null for 0 cells, which would look like a failure.
    pat->notes = static_cast<note*>(std::calloc(cells > 0 ? cells : 1, sizeof(note)));
    return pat->notes != nullptr;
}

bool allocate_module_arrays(module* mod) {
    mod->default_panning = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(mod->num_channels) + 1, 1));
    mod->sequence = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(mod->sequence_len) + 1, 1));
    mod->patterns = static_cast<pattern*>(std::calloc(static_cast<size_t>(mod->num_patterns) + 1, sizeof(pattern)));
    mod->instruments = static_cast<instrument*>(
        std::calloc(static_cast<size_t>(mod->num_instruments) + 1, sizeof(instrument)));
    if (!mod->default_panning || !mod->sequence || !mod->patterns || !mod->instruments) {
        return false;
    }
    // Instrument 0 is what a channel holds before its first note and what a
    // key naming no sample falls back to: one silent, empty sample.
    instrument* empty = &mod->instruments[0];
    std::memset(empty->name, ' ', 32);
    return allocate_samples(empty, 1) && allocate_sample_data(&empty->samples[0], 0);
}

void set_sample_loop(sample* sam, int64_t loop_start, int64_t loop_length, int32_t length) {
    // The 64-bit sum cannot wrap for 32-bit file values. With length 100, start 90 and loop length
    // 20 it gives 110, so the loop becomes start 100, length 0.
    if (loop_start < 0 || loop_length < 0 || loop_start + loop_length > length) {
        loop_start = length;
        loop_length = 0;
    }
    sam->loop_start = static_cast<int32_t>(loop_start);
    sam->loop_length = static_cast<int32_t>(loop_length);
}

void set_guard_entry(sample* sam) {
    sam->data[sam->loop_start + sam->loop_length] = sam->data[sam->loop_start];
}

void unroll_ping_pong(sample* sam) {
    const int64_t start = sam->loop_start;
    const int64_t loop_length = sam->loop_length;
    // Start, the loop forward, the loop backward and one guard entry. Start 2 and loop length 3
    // turn a b c d e into a b c d e e d c, with c as guard at index 8: 9 frames.
    const int64_t new_frames = start + 2 * loop_length + 1;
    if (loop_length < 1 || new_frames > INT32_MAX) {
        return;
    }
    auto* data = static_cast<int16_t*>(std::calloc(static_cast<size_t>(new_frames), sizeof(int16_t)));
    if (!data) {
        return;
    }
    std::memcpy(data, sam->data, static_cast<size_t>(start + loop_length) * sizeof(int16_t));
    for (int64_t i = 0; i < loop_length; ++i) {
        data[start + loop_length + i] = sam->data[start + loop_length - 1 - i];
    }
    std::free(sam->data);
    sam->data = data;
    sam->loop_length = static_cast<int32_t>(2 * loop_length);
    set_guard_entry(sam);
}

bool module_counts_are_sane(const module* mod, char* message) {
    if (mod->num_channels < 1 || mod->num_channels > kMaxChannels) {
        set_message(message, "Module channel count out of range!");
        return false;
    }
    if (mod->sequence_len < 1) {
        set_message(message, "Module sequence is empty!");
        return false;
    }
    // A count of 0 patterns passes here; sequence_names_a_pattern turns it down later.
    if (mod->sequence_len > kMaxSequenceLength || mod->num_patterns > kMaxPatterns ||
        mod->num_instruments > kMaxInstruments) {
        set_message(message, "Module has too many patterns or instruments!");
        return false;
    }
    return true;
}

bool sequence_names_a_pattern(const module* mod, char* message) {
    for (int32_t i = 0; i < mod->sequence_len; ++i) {
        if (mod->sequence[i] < mod->num_patterns) {
            return true;
        }
    }
    set_message(message, "Module sequence names no pattern!");
    return false;
}
