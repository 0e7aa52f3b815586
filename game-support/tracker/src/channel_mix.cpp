#include <algorithm>
#include <climits>

#include "channel.h"

namespace {

constexpr int32_t kFractionBits = 15;
constexpr int32_t kFractionMask = (1 << kFractionBits) - 1;
constexpr int32_t kBlockFrames = 512;

// Per-frame advance at twice sample_rate, in 15-bit fixed point. Limited so
// that the play position arithmetic cannot overflow at absurd frequencies.
int64_t step_of(const channel* ch, int32_t sample_rate) {
    const int64_t step = (static_cast<int64_t>(ch->frequency) << 12) / (sample_rate >> 2);
    return std::clamp<int64_t>(step, 0, INT32_MAX);
}

// Rendered sample values are stored twice, once for each side of a stereo
// frame, so that panning is one multiply per word over the block.
void store_twice(int16_t* values, int32_t value) {
    values[0] = values[1] = static_cast<int16_t>(value);
}

int32_t between(int32_t first, int32_t delta, int64_t frac) {
    return first + ((delta * static_cast<int32_t>(frac)) >> kFractionBits);
}

// Renders the frames between source frames at and at + 1 from frac on, two
// a turn while both lie before the next source frame; moves to the source
// frame the walk reaches. Needs room for every frame of the segment.
void render_segment(const int16_t* data, int64_t& at, int64_t& frac, int64_t step, int16_t*& values) {
    const int32_t first = data[at];
    const int32_t delta = data[at + 1] - first;
    for (; frac + step <= kFractionMask; frac += step * 2, values += 4) {
        store_twice(values, between(first, delta, frac));
        store_twice(values + 2, between(first, delta, frac + step));
    }
    if (frac <= kFractionMask) {
        store_twice(values, between(first, delta, frac));
        frac += step;
        values += 2;
    }
    at += frac >> kFractionBits;
    frac &= kFractionMask;
}

// Linear interpolation of block frames from position on, walking source
// frame by source frame: while the position stays between two frames only
// the fraction moves. Returns the position after the block.
int64_t interpolate(const int16_t* data, int64_t position, int64_t step, int16_t* values, int32_t block) {
    int64_t at = position >> kFractionBits;
    int64_t frac = position & kFractionMask;
    int16_t* const end = values + block * 2;
    // A segment never takes more than longest words, so while that many
    // are left whole segments are rendered without a count test.
    const int64_t longest = step > 0 ? (kFractionMask / step + 1) * 2 : INT64_MAX;
    if (longest <= block * 2) {
        const int16_t* const last = end - longest;
        while (values <= last) {
            render_segment(data, at, frac, step, values);
        }
    }
    while (values < end) {
        const int32_t first = data[at];
        const int32_t delta = data[at + 1] - first;
        for (; frac <= kFractionMask && values < end; frac += step, values += 2) {
            store_twice(values, between(first, delta, frac));
        }
        at += frac >> kFractionBits;
        frac &= kFractionMask;
    }
    return (at << kFractionBits) | frac;
}

int64_t nearest(const int16_t* data, int64_t position, int64_t step, int16_t* values, int32_t block) {
    for (int32_t i = 0; i < block; ++i) {
        store_twice(values + i * 2, data[position >> kFractionBits]);
        position += step;
    }
    return position;
}

}  // namespace

void channel_resample(const channel* ch, int32_t* mix_buf, int32_t frames, int32_t sample_rate,
                      int32_t interpolation, MixMode mode) {
    // The amplitude never exceeds 32512 (gain below 128, volumes at most
    // 64), so both sides' gains fit 16 bits, as do interpolated values.
    const int32_t left = ((255 - ch->stereo_position) * ch->amplitude) >> 8;
    const int32_t right = (ch->stereo_position * ch->amplitude) >> 8;
    const int16_t left16 = static_cast<int16_t>(left);
    const int16_t right16 = static_cast<int16_t>(right);
    const int64_t step = step_of(ch, sample_rate);
    const sample* sam = ch->sam;
    const int16_t* data = sam->data;
    const int64_t loop_start = sam->loop_start;
    const int64_t loop_length = sam->loop_length;
    const int64_t loop_end = loop_start + loop_length;
    int64_t index = ch->sample_index;
    int64_t fraction = ch->sample_fraction;
    int32_t* out = mix_buf;
    int32_t remaining = frames;
    while (remaining > 0) {
        if (index >= loop_end) {
            if (loop_length <= 1) {
                break;
            }
            index = loop_start + (index - loop_start) % loop_length;
        }
        // Frames that can be rendered before the position reaches the loop
        // end, so the inner loop needs no bounds test.
        int64_t run = remaining;
        if (step > 0) {
            const int64_t distance = ((loop_end - index) << kFractionBits) - fraction;
            run = std::min<int64_t>(run, (distance + step - 1) / step);
        }
        int64_t position = (index << kFractionBits) | fraction;
        // Render a block of values first, then pan them into the buffer in
        // a loop of its own, which compilers turn into vector code.
        int16_t values[kBlockFrames * 2];
        for (int64_t done = 0; done < run;) {
            const int32_t block = static_cast<int32_t>(std::min<int64_t>(run - done, kBlockFrames));
            position = interpolation ? interpolate(data, position, step, values, block)
                                     : nearest(data, position, step, values, block);
            if (mode == MixMode::add) {
                for (int32_t i = 0; i < block * 2; i += 2) {
                    out[i] += (values[i] * left16) >> 15;
                    out[i + 1] += (values[i + 1] * right16) >> 15;
                }
            } else {
                for (int32_t i = 0; i < block * 2; i += 2) {
                    out[i] = (values[i] * left16) >> 15;
                    out[i + 1] = (values[i + 1] * right16) >> 15;
                }
            }
            out += block * 2;
            done += block;
        }
        remaining -= static_cast<int32_t>(run);
        index = position >> kFractionBits;
        fraction = position & kFractionMask;
    }
    if (mode == MixMode::replace) {
        std::fill(out, mix_buf + frames * 2, 0);
    }
}

void channel_advance(channel* ch, int32_t frames, int32_t sample_rate) {
    const int64_t moved = ch->sample_fraction + frames * step_of(ch, sample_rate);
    int64_t index = ch->sample_index + (moved >> kFractionBits);
    ch->sample_fraction = static_cast<int32_t>(moved & kFractionMask);
    const sample* sam = ch->sam;
    if (index > sam->loop_start) {
        index = sam->loop_length >= 2 ? sam->loop_start + (index - sam->loop_start) % sam->loop_length
                                      : sam->loop_start;
    }
    ch->sample_index = static_cast<int32_t>(index);
}
