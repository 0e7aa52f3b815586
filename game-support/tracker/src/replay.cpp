/*
 * Plays a module tick by tick. replay_tick starts a new row or updates the channels within one,
 * while next_row and break_pos carry the place to go on from. replay_get_audio mixes the current
 * tick at twice the output rate, filters it down, fades it into the previous tick's tail and only
 * then moves on. Creating, measuring and seeking all begin with replay_set_sequence_pos, which
 * resets the playing state and plays the first tick's row.
 */
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "channel.h"
#include "replay_state.h"
#include "vector_variants.h"

namespace {

// The duration pass stops after this much music, so a song whose rows
// never repeat cannot keep it running without end.
constexpr int64_t kLongestDurationSeconds = 2 * 60 * 60;

// A lower tempo means a longer tick, so calculate_mix_buf_len sizes the buffer for this one.
constexpr int32_t kSlowestEffectTempo = 32;

int32_t tick_length(int32_t sample_rate, int32_t tempo) {
    // Tempo 125 at 48000 Hz gives 240000 / 250 = 960 frames. The tempo must not be 0.
    return (sample_rate * 5) / (tempo * 2);
}

int32_t words_for_tick(int32_t frames) {
    // Four words per output frame, for two stereo frames at the double rate, plus 260 words for
    // the 130 extra frames that replay_get_audio asks of each channel.
    return frames * 4 + 260;
}

void free_play_counts(replay* rep) {
    std::free(rep->play_count);
    std::free(rep->play_count_rows);
    rep->play_count = nullptr;
    rep->play_count_rows = nullptr;
}

int32_t rows_of_entry(const module* mod, int32_t entry) {
    const int32_t pattern = mod->sequence[entry];
    // An entry naming no pattern has no rows, as enter_pattern skips it.
    return pattern < mod->num_patterns ? mod->patterns[pattern].num_rows : 0;
}

// Without memory for the counts the replay plays on without them.
void allocate_play_counts(replay* rep) {
    const module* mod = rep->mod;
    int64_t total = 0;
    for (int32_t i = 0; i < mod->sequence_len; ++i) {
        total += rows_of_entry(mod, i);
    }
    rep->play_count = static_cast<uint8_t**>(std::calloc(static_cast<uint32_t>(mod->sequence_len) + 1u, sizeof(uint8_t*)));
    rep->play_count_rows = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(total) + 1, 1));
    if (!rep->play_count || !rep->play_count_rows) {
        free_play_counts(rep);
        return;
    }
    // Each entry gets its own slice of the one block, so a pattern named twice is counted
    // separately in each place. Entries of 64, 32 and 64 rows start at 0, 64 and 96.
    int64_t offset = 0;
    for (int32_t i = 0; i < mod->sequence_len; ++i) {
        rep->play_count[i] = rep->play_count_rows + offset;
        offset += rows_of_entry(mod, i);
    }
}

void enter_pattern(replay* rep) {
    const module* mod = rep->mod;
    // A jump past the end goes on at the start of the song, and the row asked for is dropped with
    // it.
    if (rep->break_pos >= mod->sequence_len) {
        rep->break_pos = 0;
        rep->next_row = 0;
    }
    // The loader guarantees an entry naming a pattern, so this ends.
    while (mod->sequence[rep->break_pos] >= mod->num_patterns) {
        if (++rep->break_pos >= mod->sequence_len) {
            rep->break_pos = 0;
            rep->next_row = 0;
        }
    }
    rep->sequence_pos = rep->break_pos;
    for (int32_t c = 0; c < mod->num_channels; ++c) {
        rep->channels[c].loop_row = 0;
    }
    // -1 means no jump is waiting; next_row calls this function only for 0 or more.
    rep->break_pos = -1;
}

void next_row(replay* rep) {
    const module* mod = rep->mod;
    // A negative row was left by the pattern's last row and means the next sequence entry.
    if (rep->next_row < 0) {
        rep->break_pos = rep->sequence_pos + 1;
        rep->next_row = 0;
    }
    if (rep->break_pos >= 0) {
        enter_pattern(rep);
    }
    const pattern* pat = &mod->patterns[mod->sequence[rep->sequence_pos]];
    // The pattern is known only after enter_pattern, so a target row past its end is caught here
    // and becomes 0.
    rep->row = rep->next_row < pat->num_rows ? rep->next_row : 0;
    // Rows played while loop_count is 0 or more are not counted, so they do not look like the song
    // repeating.
    if (rep->play_count && rep->loop_count < 0) {
        uint8_t& count = rep->play_count[rep->sequence_pos][rep->row];
        // Stopping at 127 keeps the byte from wrapping to 0, which would make an old row look new.
        if (count < 127) {
            ++count;
        }
    }
    // Set before the channels run, so that a position they store while playing the row is not
    // overwritten.
    rep->next_row = rep->row + 1 < pat->num_rows ? rep->row + 1 : -1;
    static const note kEmptyNote = {};
    const note* cells = &pat->notes[rep->row * pat->num_channels];
    for (int32_t c = 0; c < mod->num_channels; ++c) {
        // The module may have more channels than this pattern; those beyond it get an empty note.
        channel_row(&rep->channels[c], c < pat->num_channels ? &cells[c] : &kEmptyNote);
    }
}

// Filters the 2x-rate frames down to the output rate in place:
// out[k] = in[2k + 1] / 2 + in[2k] / 4 + in[2k + 2] / 4, each side apart.
// Four output frames a turn from the nine input frames they need (words 4k
// to 4k + 17), read before they are written: a turn writes words 2k..2k + 7 and reads from
// word 4k on, so it never overwrites a frame a later turn still reads.
VECTOR_VARIANTS void downsample(int32_t* buf, int32_t frames) {
    using Words = int32_t __attribute__((vector_size(8 * sizeof(int32_t))));
    int32_t k = 0;
    for (; k + 4 <= frames; k += 4) {
        const int32_t* in = &buf[k * 4];
        Words first;
        Words second;
        Words tail;
        std::memcpy(&first, in, sizeof(first));
        std::memcpy(&second, in + 8, sizeof(second));
        // Starts at word 10 so that it ends at word 17, the last one needed. A load from word 16
        // would reach word 23.
        std::memcpy(&tail, in + 10, sizeof(tail));
        const Words even = __builtin_shufflevector(first, second, 0, 1, 4, 5, 8, 9, 12, 13);
        const Words odd = __builtin_shufflevector(first, second, 2, 3, 6, 7, 10, 11, 14, 15);
        const Words next_even = __builtin_shufflevector(__builtin_shufflevector(first, second, 4, 5, 8, 9, 12, 13, 0, 0),
                                                        tail, 0, 1, 2, 3, 4, 5, 14, 15);
        // Each term is shifted before the sum, which keeps the total within the range of the
        // inputs. Frames of 100, 200 and 300 give 100 + 25 + 75 = 200.
        const Words out = (odd >> 1) + (even >> 2) + (next_even >> 2);
        std::memcpy(&buf[k * 2], &out, sizeof(out));
    }
    for (; k < frames; ++k) {
        const int32_t* in = &buf[k * 4];
        const int32_t left = (in[2] >> 1) + (in[0] >> 2) + (in[4] >> 2);
        const int32_t right = (in[3] >> 1) + (in[1] >> 2) + (in[5] >> 2);
        buf[k * 2] = left;
        buf[k * 2 + 1] = right;
    }
}

// Crossfades the tail rendered past the previous tick into the start of
// this one, then keeps this tick's tail for the next.
void volume_ramp(replay* rep, int32_t* buf, int32_t tick_len) {
    // Never fade over more frames than the ramp buffer holds.
    const int32_t step = std::max(524288 / rep->sample_rate, 256 / kRampFrames);
    // The weights always add up to 256. At 48000 Hz the step is 10, so the fade takes 26 frames,
    // the first purely old tail.
    int32_t a = 0;
    int32_t b = 256;
    for (int32_t k = 0; a < 256; ++k, a += step, b -= step) {
        buf[k * 2] = (buf[k * 2] * a + rep->ramp_buf[k * 2] * b) >> 8;
        buf[k * 2 + 1] = (buf[k * 2 + 1] * a + rep->ramp_buf[k * 2 + 1] * b) >> 8;
    }
    // Needs kRampFrames filtered frames behind the tick, which is why downsample is run for that
    // many more.
    std::memcpy(rep->ramp_buf, &buf[tick_len * 2], kRampFrames * 2 * sizeof(int32_t));
}

}  // namespace

replay* new_replay(module* mod, int32_t sample_rate, int32_t interpolation) {
    if (!mod || sample_rate < kReplayMinRate || sample_rate > kReplayMaxRate) {
        return nullptr;
    }
    auto* rep = static_cast<replay*>(std::calloc(1, sizeof(replay)));
    if (!rep) {
        return nullptr;
    }
    // The module is borrowed: dispose_replay does not free it, so it must outlive the replay.
    rep->mod = mod;
    rep->sample_rate = sample_rate;
    rep->interpolation = interpolation;
    rep->ramp_buf = static_cast<int32_t*>(std::calloc(kRampFrames * 2, sizeof(int32_t)));
    rep->channels = static_cast<channel*>(std::calloc(static_cast<size_t>(mod->num_channels), sizeof(channel)));
    if (!rep->ramp_buf || !rep->channels) {
        // Works on a half-built replay because the record was zeroed and the missing pointers are
        // null.
        dispose_replay(rep);
        return nullptr;
    }
    replay_set_sequence_pos(rep, 0);
    return rep;
}

void dispose_replay(replay* rep) {
    if (!rep) {
        return;
    }
    free_play_counts(rep);
    std::free(rep->ramp_buf);
    std::free(rep->channels);
    std::free(rep);
}

int32_t replay_set_sequence_pos(replay* rep, int32_t pos) {
    const module* mod = rep->mod;
    rep->break_pos = pos >= 0 && pos < mod->sequence_len ? pos : 0;
    rep->next_row = 0;
    // replay_tick counts this down to 0 at once, so the call at the end plays the first row.
    rep->tick = 1;
    rep->global_volume = mod->default_gvol;
    rep->speed = mod->default_speed > 0 ? mod->default_speed : 6;
    // A tempo of 0 would make tick_length divide by zero.
    rep->tempo = mod->default_tempo > 0 ? mod->default_tempo : 125;
    rep->loop_count = -1;
    rep->loop_channel = -1;
    free_play_counts(rep);
    allocate_play_counts(rep);
    for (int32_t c = 0; c < mod->num_channels; ++c) {
        channel_init(&rep->channels[c], rep, c);
    }
    // Makes the first tick fade in from silence and not from audio of the old position.
    std::memset(rep->ramp_buf, 0, kRampFrames * 2 * sizeof(int32_t));
    return replay_tick(rep);
}

// Returns how often the current row was counted before: 0 the first time, 1 when it comes round
// again. Without play counts it returns 1, which ends the duration pass after one tick.
int32_t replay_tick(replay* rep) {
    if (--rep->tick <= 0) {
        rep->tick = rep->speed;
        next_row(rep);
    } else {
        for (int32_t c = 0; c < rep->mod->num_channels; ++c) {
            channel_tick(&rep->channels[c]);
        }
    }
    if (!rep->play_count) {
        return 1;
    }
    return rep->play_count[rep->sequence_pos][rep->row] - 1;
}

int32_t replay_tick_length(const replay* rep) {
    return tick_length(rep->sample_rate, rep->tempo);
}

int32_t replay_get_audio(replay* rep, int32_t* mix_buf, uint64_t mute_mask) {
    // Taken before replay_tick at the end, which may change the tempo for the following tick.
    const int32_t tick_len = replay_tick_length(rep);
    MixMode mode = MixMode::replace;
    for (int32_t c = 0; c < rep->mod->num_channels; ++c) {
        channel* ch = &rep->channels[c];
        // Shifting a 64-bit mask by 64 or more is undefined, so channels past 63 cannot be muted.
        const bool muted = c < 64 && ((mute_mask >> c) & 1);
        if (!muted && ch->amplitude > 0) {
            // The 130 extra frames cover the 64 output frames of tail and the filter's look ahead.
            // The channel then advances by the tick alone, so the next tick renders that stretch
            // again and volume_ramp can fade between the two.
            channel_resample(ch, mix_buf, tick_len * 2 + 130, rep->sample_rate, rep->interpolation, mode);
            mode = MixMode::add;
        }
        // Muted and silent channels advance as well, so they come back at the right place in their
        // sample.
        channel_advance(ch, tick_len * 2, rep->sample_rate);
    }
    // No channel has written to the buffer, so it still holds old contents.
    if (mode == MixMode::replace) {
        std::memset(mix_buf, 0, static_cast<size_t>(words_for_tick(tick_len)) * sizeof(int32_t));
    }
    downsample(mix_buf, tick_len + kRampFrames);
    volume_ramp(rep, mix_buf, tick_len);
    replay_tick(rep);
    return tick_len;
}

int32_t replay_calculate_duration(replay* rep) {
    replay_set_sequence_pos(rep, 0);
    const int64_t limit = kLongestDurationSeconds * rep->sample_rate;
    int64_t total = 0;
    // The reset has already played the first tick, so its length is added before moving on.
    do {
        total += replay_tick_length(rep);
    } while (replay_tick(rep) < 1 && total < limit);
    replay_set_sequence_pos(rep, 0);
    return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

// Stops at the last tick start not after sample_pos and returns it: with ticks of 960 frames, 2000
// gives 1920. Channels are advanced without mixing, which must match the advance in
// replay_get_audio.
int32_t replay_seek(replay* rep, int32_t sample_pos) {
    replay_set_sequence_pos(rep, 0);
    int32_t reached = 0;
    // A tick of 0 frames (a tempo far above the rate) would never reach it.
    for (int32_t tick_len = replay_tick_length(rep); tick_len > 0 && sample_pos - reached >= tick_len;
         tick_len = replay_tick_length(rep)) {
        for (int32_t c = 0; c < rep->mod->num_channels; ++c) {
            channel_advance(&rep->channels[c], tick_len * 2, rep->sample_rate);
        }
        reached += tick_len;
        replay_tick(rep);
    }
    return reached;
}

int32_t replay_get_sequence_pos(const replay* rep) {
    return rep->sequence_pos;
}

int32_t replay_get_row(const replay* rep) {
    return rep->row;
}

int32_t calculate_mix_buf_len(int32_t sample_rate) {
    return words_for_tick(tick_length(sample_rate, kSlowestEffectTempo));
}

int32_t replay_mix_buf_len(const replay* rep) {
    // Uses the same fallback as replay_set_sequence_pos. A default tempo below 32 needs more room:
    // at 48000 Hz, tempo 32 takes 3750 frames, tempo 20 takes 6000.
    const int32_t tempo = rep->mod->default_tempo > 0 ? rep->mod->default_tempo : 125;
    return std::max(calculate_mix_buf_len(rep->sample_rate),
                    words_for_tick(tick_length(rep->sample_rate, std::min(tempo, kSlowestEffectTempo))));
}
