// Playback of a loaded module: a sequencer that steps through the song in
// ticks, applies the MOD, S3M and XM effects to its channels, and renders
// each tick as signed 32-bit stereo words.
#pragma once

#include <cstdint>

#include "tracker/module.h"

struct replay;

// Lowest and highest output rates a replay accepts, in Hz.
constexpr int32_t kReplayMinRate = 4;
constexpr int32_t kReplayMaxRate = 524288;

// Creates a replay of mod at sample_rate Hz, positioned at the song's start
// with the first row processed. Returns null when the rate lies outside
// kReplayMinRate..kReplayMaxRate or memory runs out. mod must outlive the
// replay; free it with dispose_replay.
replay* new_replay(module* mod, int32_t sample_rate, int32_t interpolation);

// Frees the replay (not its module). Null is ignored.
void dispose_replay(replay* rep);

// Restarts playback at a sequence position (0 when beyond the sequence);
// returns the result of the first replay_tick.
int32_t replay_set_sequence_pos(replay* rep, int32_t pos);

// Advances one tick. Returns the play count of the current row minus 1
// (0 the first time a row plays), or 1 when the play counts could not be
// allocated.
int32_t replay_tick(replay* rep);

// Frames of output the current tick lasts: rate * 5 / (BPM * 2).
int32_t replay_tick_length(const replay* rep);

// Renders the current tick into mix_buf and advances one tick. mix_buf must
// hold replay_mix_buf_len(rep) words; its first 2 * result words are the
// tick's interleaved stereo output. A channel whose bit is set in
// mute_mask (bit n for channel n) is not heard.
int32_t replay_get_audio(replay* rep, int32_t* mix_buf, uint64_t mute_mask);

// Frames played before the song reaches a row it played before, at most
// two hours' worth. Leaves the replay at the start.
int32_t replay_calculate_duration(replay* rep);

// Restarts and skips whole ticks up to sample_pos frames; returns the frame
// position reached.
int32_t replay_seek(replay* rep, int32_t sample_pos);

int32_t replay_get_sequence_pos(const replay* rep);
int32_t replay_get_row(const replay* rep);

// Words replay_get_audio needs at the slowest tempo effects can set
// (32 BPM): (rate * 5 / 64) * 4 + 260.
int32_t calculate_mix_buf_len(int32_t sample_rate);

// Words replay_get_audio needs for this replay's module, whose default tempo
// may lie below 32 BPM: at least calculate_mix_buf_len.
int32_t replay_mix_buf_len(const replay* rep);
