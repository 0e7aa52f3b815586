/*
 * Wraps text by copying it code point by code point while remembering the latest place to break.
 * When a line is full, output and input go back to that place, a line feed is written and copying
 * resumes behind it. Once the remaining bytes are too few to fill another line, CopyRest copies
 * them in one go. The public functions differ between variants only in where the text length comes
 * from.
 */
#include "text/word_wrap.h"

#include <cstring>

#include "text/utf_encoding.h"

namespace {

// Copies min(count, capacity - 1) bytes and terminates; capacity > 0.
size_t CopyRest(char* dst, size_t capacity, const char* src, size_t count) {
  const size_t length = count < capacity - 1 ? count : capacity - 1;
  memcpy(dst, src, length);
  dst[length] = '\0';
  return length;
}

// Output and input stay aligned byte for byte: a break only turns a space of
// the copy into a line feed, so the input position is out's offset.
size_t WrapAtSpaces(char* out, size_t out_size, const char* text, size_t text_length, int line_width,
                    unsigned max_lines) {
  if (out_size < text_length + 1) return 0;
  const auto width = static_cast<ptrdiff_t>(line_width);
  // A text has no more code points than bytes, so one this short cannot fill a line.
  if (static_cast<ptrdiff_t>(text_length) < width) return CopyRest(out, out_size, text, text_length);

  const char* const end = text + text_length;
  char* last_space = nullptr;
  unsigned lines = 1;
  ptrdiff_t counter = 0;
  size_t at = 0;
  while (text + at < end && text[at] != '\0') {
    const char* next = utf8skip(text + at, 1);
    if (next > end) next = end;
    ++counter;
    if (text[at] == ' ') {
      last_space = out + at;
    } else if (text[at] == '\n') {
      // The remainder includes the line feed itself, so fewer than width bytes follow it and no
      // later line can fill.
      if (end - (text + at) <= width) return at + CopyRest(out + at, out_size - at, text + at, end - (text + at));
      ++lines;
      counter = 0;
    }
    const auto length = static_cast<size_t>(next - (text + at));
    memcpy(out + at, text + at, length);
    at += length;
    if (counter < width) continue;
    // Counting starts again even if no break follows; a line without a usable space, or beyond
    // max_lines, simply runs on.
    counter = 0;
    if (last_space != nullptr && (max_lines == 0 || lines < max_lines)) {
      *last_space = '\n';
      // The bytes after the space are copied again as the new line. With width 5, "ab cdef" is
      // full after "ab cd"; out[2] becomes a line feed and copying resumes at offset 3.
      at = static_cast<size_t>(last_space - out) + 1;
      last_space = nullptr;
      ++lines;
      if (end - (text + at) < width) return at + CopyRest(out + at, out_size - at, text + at, end - (text + at));
    }
  }
  out[at] = '\0';
  return at;
}

// One possible break as a position in both output and input, since the two drift apart by one byte
// with each line feed inserted before a glyph.
struct BreakCandidate {
  char* out = nullptr;
  const char* in = nullptr;
};

size_t WrapWideglyph(char* out, size_t out_size, const char* text, size_t text_length, int line_width,
                     int wideglyph_width, unsigned max_lines) {
  if (out_size < text_length + 1) return 0;
  const auto width = static_cast<ptrdiff_t>(line_width);
  if (static_cast<ptrdiff_t>(text_length) < width) return CopyRest(out, out_size, text, text_length);

  const char* const end = text + text_length;
  // Holds the place of the terminator; copied text ends before it.
  char* const out_last = out + out_size - 1;
  const long line_weight = 100L * line_width;
  BreakCandidate space;
  BreakCandidate glyph;
  char* line_start = out;
  char* dst = out;
  const char* src = text;
  unsigned lines = 1;
  long counter = 0;
  while (src < end && *src != '\0') {
    const char* next = utf8skip(src, 1);
    if (next > end) next = end;
    const auto length = static_cast<size_t>(next - src);
    if (*src == ' ') {
      space = {dst, src};
      counter += 100;
    } else if (*src == '\n') {
      if (end - src <= width) return static_cast<size_t>(dst - out) + CopyRest(dst, out_last - dst + 1, src, end - src);
      ++lines;
      counter = 0;
      // The line feed itself is copied to dst below, so the new line starts one byte later.
      line_start = dst + 1;
    } else if (length >= 3) {
      glyph = {dst, src};
      counter += wideglyph_width;
    } else {
      counter += 100;
    }
    // Ends the output in front of a code point that does not fit whole.
    if (length > static_cast<size_t>(out_last - dst)) break;
    memcpy(dst, src, length);
    dst += length;
    src = next;
    if (counter < line_weight) continue;
    counter = 0;
    // On the last permitted line the rest is copied without new breaks, though line feeds of the
    // text stay.
    if (max_lines != 0 && lines >= max_lines) continue;
    // Never break before a glyph that already starts its line: that would
    // repeat forever.
    const bool before_glyph = glyph.out != nullptr && glyph.out > line_start &&
                              (space.out == nullptr || space.out < glyph.out);
    if (before_glyph) {
      // Here the line feed is inserted and replaces nothing. With line_width 4 and wideglyph_width
      // 200, the second glyph in a row reaches 400 and is itself moved to the next line. There is
      // room, because dst goes back over at least 3 bytes.
      dst = glyph.out;
      *dst++ = '\n';
      src = glyph.in;
    } else if (space.out != nullptr) {
      *space.out = '\n';
      dst = space.out + 1;
      src = space.in + 1;
    } else {
      continue;
    }
    line_start = dst;
    // Both candidates belong to the finished line; keeping them would send a later break back into
    // it.
    space = {};
    glyph = {};
    ++lines;
    if (end - src < width) return static_cast<size_t>(dst - out) + CopyRest(dst, out_last - dst + 1, src, end - src);
  }
  *dst = '\0';
  return static_cast<size_t>(dst - out);
}

}  // namespace

#if GAME_SUPPORT_LEGACY
size_t word_wrap(char* out, size_t out_size, const char* text, int line_width, int, unsigned max_lines) {
  return WrapAtSpaces(out, out_size, text, strlen(text), line_width, max_lines);
}

size_t word_wrap_wideglyph(char* out, size_t out_size, const char* text, int line_width, int wideglyph_width,
                           unsigned max_lines) {
  return WrapWideglyph(out, out_size, text, strlen(text), line_width, wideglyph_width, max_lines);
}
#else
size_t word_wrap(char* out, size_t out_size, const char* text, size_t text_length, int line_width, int,
                 unsigned max_lines) {
  return WrapAtSpaces(out, out_size, text, text_length, line_width, max_lines);
}

size_t word_wrap_wideglyph(char* out, size_t out_size, const char* text, size_t text_length, int line_width,
                           int wideglyph_width, unsigned max_lines) {
  return WrapWideglyph(out, out_size, text, text_length, line_width, wideglyph_width, max_lines);
}
#endif
