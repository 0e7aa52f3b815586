// Word wrapping of UTF-8 texts at spaces (and, in the wide-glyph form, before
// glyphs of 3 or more UTF-8 bytes, as CJK text breaks between characters).
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Copies text into out, turning the last space of every line that reaches
// line_width code points into a line feed, at most max_lines lines (0: no
// limit). Line feeds of the text start new lines. Writes nothing and returns
// 0 when out_size is below the text length + 1 (the earlier variant measures
// the text itself); otherwise returns the length written and terminates out.
// wideglyph_width is not used.
#if GAME_SUPPORT_LEGACY
size_t word_wrap(char* out, size_t out_size, const char* text, int line_width, int wideglyph_width,
                 unsigned max_lines);
#else
size_t word_wrap(char* out, size_t out_size, const char* text, size_t text_length, int line_width,
                 int wideglyph_width, unsigned max_lines);
#endif

// As word_wrap with weighted counting: a code point weighs 100, one of 3 or
// more bytes weighs wideglyph_width; a line is full at line_width * 100. The
// break goes before the line's last wide glyph when no space follows it, else
// at the last space. Output may grow by one byte per break before a glyph; it
// ends, terminated, when the next code point no longer fits in out_size.
#if GAME_SUPPORT_LEGACY
size_t word_wrap_wideglyph(char* out, size_t out_size, const char* text, int line_width, int wideglyph_width,
                           unsigned max_lines);
#else
size_t word_wrap_wideglyph(char* out, size_t out_size, const char* text, size_t text_length, int line_width,
                           int wideglyph_width, unsigned max_lines);
#endif

#ifdef __cplusplus
}
#endif
