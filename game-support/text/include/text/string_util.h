// Operations on terminated byte texts: case, copies, replacing, splitting,
// trimming and number parsing. White space is exactly tab, line feed,
// carriage return and space, whatever the locale.
//
// Built in two variants: the current one, and with GAME_SUPPORT_LEGACY set
// the earlier one that the puzzle core carries (fewer functions, a
// three-argument string_replace_substring, a looser hex parser and strldup).
// Functions that return a new text leave it to the caller to free().
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// First occurrence of needle in text ignoring case, or null. An empty needle
// matches at the start; a needle longer than the text never matches.
char* strcasestr_retro__(const char* text, const char* needle);

// Change case in place, byte by byte; return text.
char* string_to_upper(char* text);
char* string_to_lower(char* text);
// In place: the first character and every character after a space become
// upper case.
char* string_ucwords(char* text);

// A new copy of text; null for null or when memory runs out.
char* string_init(const char* text);
// Frees *target and stores a new copy of text (null for null).
void string_set(char** target, const char* text);

#if GAME_SUPPORT_LEGACY
// A new text with every non-overlapping occurrence of pattern replaced,
// scanning left to right. A plain copy when pattern or replacement is null or
// pattern is empty; null for a null text or when memory runs out.
char* string_replace_substring(const char* text, const char* pattern, const char* replacement);
#else
// As above, with the lengths of pattern and replacement given.
char* string_replace_substring(const char* text, const char* pattern, size_t pattern_length,
                               const char* replacement, size_t replacement_length);
#endif

// A new text from *cursor up to the next occurrence of the whole delimiter,
// or to the end. *cursor moves behind that delimiter, or becomes null at the
// end. Null when cursor, *cursor or delimiter is null or delimiter is empty.
char* string_tokenize(char** cursor, const char* delimiter);

// In place: remove every c, or replace every c with replacement.
void string_remove_all_chars(char* text, char c);
void string_replace_all_chars(char* text, char c, char replacement);

// Trimming in place. A text of white space only becomes empty.
char* string_trim_whitespace_left(char* text);
char* string_trim_whitespace_right(char* text);
char* string_trim_whitespace(char* text);

// The decimal value when text is non-empty and all digits; 0 otherwise.
unsigned string_to_unsigned(const char* text);
// The hexadecimal value when text, after an optional 0x or 0X, is non-empty
// and all hex digits; 0 otherwise. The current variant also gives 0 for a
// text shorter than 2 characters; the earlier one accepts a single digit.
unsigned string_hex_to_unsigned(const char* text);

#if GAME_SUPPORT_LEGACY
// A new buffer of n + 1 bytes holding at most n - 1 characters of text
// (strlcpy with size n), terminated, and empty for n 0; null when memory
// runs out.
char* strldup(const char* text, size_t n);
#else
// In place: every white-space character becomes c.
void string_replace_whitespace_with_single_character(char* text, char c);
// In place: every run of white space shrinks to its first character.
void string_replace_multi_space_with_single_space(char* text);
// Copies text into out without its white space, cut to size, terminated.
size_t string_remove_all_whitespace(char* out, const char* text, size_t size);
// Copies only the bytes 32 to 126 of text into out, cut to size, terminated.
size_t string_copy_only_ascii(char* out, const char* text, size_t size);

size_t string_count_occurrences_single_character(const char* text, char c);
// Index of the last c in text, -1 when absent.
int string_index_last_occurance(const char* text, char c);
// Index of the first occurrence of needle in text, -1 when absent.
int string_find_index_substring_string(const char* text, const char* needle);
#endif

#ifdef __cplusplus
}
#endif
