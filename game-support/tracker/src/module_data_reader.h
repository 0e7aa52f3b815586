// Bounded reads from a module file: a value any of whose bytes lies outside
// the data reads as 0, missing text as spaces. Offsets are 64-bit so that
// offsets built from file fields can never wrap.
#pragma once

#include <cstdint>

#include "tracker/module.h"

int32_t data_u8(const module_data* data, int64_t offset);
int32_t data_s8(const module_data* data, int64_t offset);
int32_t data_u16le(const module_data* data, int64_t offset);
int32_t data_u16be(const module_data* data, int64_t offset);

// Size of every text field of the module records, without the NUL.
constexpr int32_t kTextFieldSize = 32;

// Fills dest (kTextFieldSize + 1 chars) with the length bytes at offset
// (length at most kTextFieldSize), a space for any byte of value 32 or less
// or beyond the data, spaces up to kTextFieldSize, then a NUL.
void data_ascii(const module_data* data, int64_t offset, int32_t length, char* dest);

// True when the text at offset, read as data_ascii reads it, equals
// expected (at most kTextFieldSize characters).
bool data_text_equals(const module_data* data, int64_t offset, const char* expected);

// Reads frames sample frames at offset into dest: signed bytes times 256,
// or signed 16-bit little-endian values. Frames beyond the data stay as
// they are in dest.
void data_read_frames(const module_data* data, int64_t offset, int32_t frames, bool sixteen_bit, int16_t* dest);

// Number of bytes present from offset to the end of the data (0 when the
// offset lies outside).
int64_t data_bytes_from(const module_data* data, int64_t offset);
