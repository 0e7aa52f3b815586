// Helpers the three loaders share to build a module: allocation of its
// arrays, sample data with loop limits and guard entry, and the final
// checks that make a module playable.
#pragma once

#include <cstdint>

#include "tracker/module.h"

// Writes text into the loader's message buffer (cut to fit).
void set_message(char* message, const char* text);

// Allocates the panning table, sequence, patterns and instruments
// (instrument 0 empty, with one silent sample) for the counts already
// stored in mod. False when memory runs out.
bool allocate_module_arrays(module* mod);

// Allocates the notes of a pattern of the given size, all empty.
bool allocate_pattern(pattern* pat, int32_t num_channels, int32_t num_rows);

// Allocates num_samples zeroed samples for an instrument.
bool allocate_samples(instrument* ins, int32_t num_samples);

// Allocates length + 1 zeroed frames for a sample.
bool allocate_sample_data(sample* sam, int32_t length);

// Stores the loop, which must lie inside the sample's length frames: a loop
// that starts below 0, has a negative length or reaches past the end
// becomes no loop (loop start = length, loop length 0).
void set_sample_loop(sample* sam, int64_t loop_start, int64_t loop_length, int32_t length);

// Copies data[loop_start] into the guard entry behind the loop.
void set_guard_entry(sample* sam);

// Unrolls a ping-pong loop into a forward loop of twice the length; the
// sample stays a forward loop when memory runs out or the result would not
// fit a 32-bit frame count.
void unroll_ping_pong(sample* sam);

// Checks the counts read from a header before anything is allocated for
// them: 1..kMaxChannels channels, a sequence of 1..kMaxSequenceLength
// entries, and pattern and instrument counts within their caps.
bool module_counts_are_sane(const module* mod, char* message);

// True when a sequence entry names an existing pattern; without one the
// sequencer would search for a pattern without end.
bool sequence_names_a_pattern(const module* mod, char* message);
