// Conversions between UTF-8, UTF-16 and 32-bit code points, and walking
// UTF-8 texts by code point. UTF-8 continuation bytes are 0x80 to 0xBF; every
// other byte starts a code point. Functions that return a new text leave it
// to the caller to free().
#pragma once

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

// Decodes in[0..in_size) into at most out_capacity code points; returns how
// many were stored. Stops at a lead byte of exactly one or of more than six
// leading 1 bits, or at a sequence that runs past in_size. Only the low 6
// bits of each continuation byte are used, whatever its top bits.
size_t utf8_conv_utf32(uint32_t* out, size_t out_capacity, const char* in, size_t in_size);

// Encodes in_size UTF-16 units as UTF-8 (code points up to 2^31 in 1 to 6
// bytes), combining surrogate pairs. With out null only the length is
// computed into *out_length. With out given, *out_length is on entry the
// capacity of out and on return the bytes stored; no sequence is split, and
// a sequence that does not fit stops the conversion with false. A high
// surrogate without a low one after it, or a lone low surrogate, stops the
// conversion with false and the length so far. Size a buffer with a first
// call without out; that length is then the capacity to pass.
bool utf16_conv_utf8(uint8_t* out, size_t* out_length, const uint16_t* in, size_t in_size);

// Converts the terminated UTF-16 text in into out, cut to size and
// terminated. False on a bad surrogate or when memory runs out.
bool utf16_to_char_string(const uint16_t* in, char* out, size_t size);

// Copies at most max_code_points whole code points of text into out, never
// splitting a sequence to fit size - 1 bytes; terminates when size > 0.
// Returns the bytes copied (0 for a null text).
size_t utf8cpy(char* out, size_t size, const char* text, size_t max_code_points);

// The position after n code points of text (at most its terminator).
const char* utf8skip(const char* text, size_t n);

// The number of code points; 0 for null or empty.
size_t utf8len(const char* text);

// Decodes one code point (1 to 4 bytes by its lead byte: below 0x80 one,
// below 0xE0 two, below 0xF0 three, else four) and advances *cursor past it.
// It never moves past the terminator: at the terminator it returns 0 and the
// cursor stays, and a sequence cut short by the terminator yields the bits
// read so far with the cursor left on the terminator.
uint32_t utf8_walk(const char** cursor);

// The local code page is UTF-8: both give a plain copy; null for null or
// empty text.
char* utf8_to_local_string_alloc(const char* text);
char* local_to_utf8_string_alloc(const char* text);

// A new wide-character text through mbstowcs (current locale); null for null,
// empty or undecodable text.
wchar_t* utf8_to_utf16_string_alloc(const char* text);
// A new multibyte text through wcstombs (current locale); null for null,
// empty or unencodable text.
char* utf16_to_utf8_string_alloc(const wchar_t* text);

#ifdef __cplusplus
}
#endif
