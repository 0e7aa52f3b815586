#include <algorithm>
#include <climits>
#include <cstring>

#include "channel.h"
#include "vector_variants.h"

namespace {

constexpr int32_t kFractionBits = 15;
constexpr int32_t kFractionMask = (1 << kFractionBits) - 1;

// Frames mixed a turn, one a lane: plain vector types that GCC and Clang turn
// into SSE or AVX code on x86-64 and NEON code on arm64.
constexpr int32_t kLanes = 8;
using Lanes = int32_t __attribute__((vector_size(kLanes * sizeof(int32_t))));
using UnsignedLanes = uint32_t __attribute__((vector_size(kLanes * sizeof(int32_t))));

// A sample frame and the next one are read as one 32-bit word, the first in
// its low half.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "sample pair layout");

// Positions inside a piece are 32-bit offsets from its first source frame:
// a piece is at most this many steps long, so that its last frame's offset
// still fits.
constexpr uint32_t kPieceSpan = UINT32_MAX - kFractionMask;

// Per-frame advance at twice sample_rate, in 15-bit fixed point. Limited so
// that the play position arithmetic cannot overflow at absurd frequencies.
int64_t step_of(const channel* ch, int32_t sample_rate) {
    const int64_t step = (static_cast<int64_t>(ch->frequency) << 12) / (sample_rate >> 2);
    return std::clamp<int64_t>(step, 0, INT32_MAX);
}

// The value at offset `position` from base: linear interpolation between the
// source frames around it, or the source frame it lies in. Always between
// the two frames, so it fits 16 bits.
template <bool kLinear>
int32_t value_at(const int16_t* base, uint32_t position) {
    const int32_t at = static_cast<int32_t>(position >> kFractionBits);
    const int32_t first = base[at];
    if (!kLinear) {
        return first;
    }
    const int32_t fraction = static_cast<int32_t>(position & kFractionMask);
    return first + (((base[at + 1] - first) * fraction) >> kFractionBits);
}

// value_at for a lane of positions. (Vectors go by reference: passed by
// value, their layout would depend on the instruction set.)
template <bool kLinear>
[[gnu::always_inline]] inline void values_at(const int16_t* base, const UnsignedLanes& position, Lanes& value) {
    const Lanes at = reinterpret_cast<Lanes>(position >> kFractionBits);
    if (!kLinear) {
        for (int32_t lane = 0; lane < kLanes; ++lane) {
            value[lane] = base[at[lane]];
        }
        return;
    }
    Lanes pair;
    for (int32_t lane = 0; lane < kLanes; ++lane) {
        int32_t word;
        std::memcpy(&word, base + at[lane], sizeof(word));
        pair[lane] = word;
    }
    const Lanes first = reinterpret_cast<Lanes>(reinterpret_cast<UnsignedLanes>(pair) << 16) >> 16;
    const Lanes fraction = reinterpret_cast<Lanes>(position & kFractionMask);
    value = first + ((((pair >> 16) - first) * fraction) >> kFractionBits);
}

// Mixes `frames` stereo frames from offset `position` of base on into out:
// each side gets (value * gain) >> 15, added to the word or replacing it.
template <bool kLinear, bool kAdd>
[[gnu::always_inline]] inline void mix_piece(const int16_t* base, uint32_t position, uint32_t step, int32_t* out,
                                             int32_t frames, int32_t left, int32_t right) {
    const UnsignedLanes lane_numbers = {0, 1, 2, 3, 4, 5, 6, 7};
    UnsignedLanes positions = position + lane_numbers * step;
    int32_t frame = 0;
    for (; frame + kLanes <= frames; frame += kLanes, positions += step * kLanes) {
        Lanes value;
        values_at<kLinear>(base, positions, value);
        const Lanes left_side = (value * left) >> 15;
        const Lanes right_side = (value * right) >> 15;
        Lanes low = __builtin_shufflevector(left_side, right_side, 0, 8, 1, 9, 2, 10, 3, 11);
        Lanes high = __builtin_shufflevector(left_side, right_side, 4, 12, 5, 13, 6, 14, 7, 15);
        int32_t* words = out + frame * 2;
        if (kAdd) {
            Lanes low_before;
            Lanes high_before;
            std::memcpy(&low_before, words, sizeof(low_before));
            std::memcpy(&high_before, words + kLanes, sizeof(high_before));
            low += low_before;
            high += high_before;
        }
        std::memcpy(words, &low, sizeof(low));
        std::memcpy(words + kLanes, &high, sizeof(high));
    }
    for (; frame < frames; ++frame) {
        const int32_t value = value_at<kLinear>(base, position + static_cast<uint32_t>(frame) * step);
        int32_t* words = out + frame * 2;
        words[0] = (kAdd ? words[0] : 0) + ((value * left) >> 15);
        words[1] = (kAdd ? words[1] : 0) + ((value * right) >> 15);
    }
}

// Mixes `frames` frames from `position` of data on, split into pieces whose
// offsets fit 32 bits; returns the position after them.
VECTOR_VARIANTS int64_t mix_run(const int16_t* data, int64_t position, int64_t step, int32_t* out, int32_t frames,
                             int32_t left, int32_t right, bool linear, bool add) {
    while (frames > 0) {
        const int32_t piece =
            step > 0 ? static_cast<int32_t>(std::min<int64_t>(frames, kPieceSpan / step)) : frames;
        const int16_t* base = data + (position >> kFractionBits);
        const auto offset = static_cast<uint32_t>(position & kFractionMask);
        const auto piece_step = static_cast<uint32_t>(step);
        if (linear) {
            add ? mix_piece<true, true>(base, offset, piece_step, out, piece, left, right)
                : mix_piece<true, false>(base, offset, piece_step, out, piece, left, right);
        } else {
            add ? mix_piece<false, true>(base, offset, piece_step, out, piece, left, right)
                : mix_piece<false, false>(base, offset, piece_step, out, piece, left, right);
        }
        position += piece * step;
        out += piece * 2;
        frames -= piece;
    }
    return position;
}

}  // namespace

void channel_resample(const channel* ch, int32_t* mix_buf, int32_t frames, int32_t sample_rate,
                      int32_t interpolation, MixMode mode) {
    // The amplitude never exceeds 32512 (gain below 128, volumes at most
    // 64), so both sides' gains fit 16 bits and (value * gain) >> 15 does.
    const int32_t left = ((255 - ch->stereo_position) * ch->amplitude) >> 8;
    const int32_t right = (ch->stereo_position * ch->amplitude) >> 8;
    const int64_t step = step_of(ch, sample_rate);
    const sample* sam = ch->sam;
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
        // Frames that can be mixed before the position reaches the loop end,
        // so the mix needs no bounds test.
        int64_t run = remaining;
        if (step > 0) {
            const int64_t distance = ((loop_end - index) << kFractionBits) - fraction;
            run = std::min<int64_t>(run, (distance + step - 1) / step);
        }
        const int64_t position = mix_run(sam->data, (index << kFractionBits) | fraction, step, out,
                                         static_cast<int32_t>(run), left, right, interpolation != 0,
                                         mode == MixMode::add);
        out += run * 2;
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
