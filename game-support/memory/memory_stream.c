/*
 * Runs a bounded read/write cursor over memory that the caller supplies. A buffer waits in
 * file-level statics until an open moves it into a heap-allocated stream, and closing leaves a
 * size behind in another static. Transfers are clamped to the space left and then raise the
 * high-water mark, which a writing stream treats as its end.
 */
#include "memory_stream.h"

#include <stdlib.h>
#include <string.h>

static uint8_t *staged_buffer;
static uint64_t staged_size;
static uint64_t last_file_size;

static void raise_max_ptr(memstream_t *stream) {
  if (stream->ptr > stream->max_ptr)
    stream->max_ptr = stream->ptr;
}

/* A second call before an open replaces the first staging; the earlier buffer is simply forgotten,
   not freed. */
void memstream_set_buffer(uint8_t *buffer, uint64_t size) {
  staged_buffer = buffer;
  staged_size = size;
}

memstream_t *memstream_open(unsigned writing) {
  memstream_t *stream;
  if (!staged_buffer || staged_size == 0)
    return NULL;
  stream = (memstream_t *)malloc(sizeof(*stream));
  if (!stream)
    return NULL;
  stream->buf = staged_buffer;
  stream->size = staged_size;
  stream->ptr = 0;
  stream->max_ptr = 0;
  stream->writing = writing;
  /* Clearing the staging keeps two streams from sharing one buffer by accident. The failure
     returns above come earlier, so a failed malloc leaves the buffer staged for another try. */
  staged_buffer = NULL;
  staged_size = 0;
  return stream;
}

void memstream_close(memstream_t *stream) {
  if (!stream)
    return;
  /* Must be read before the free. */
  last_file_size = stream->writing ? stream->max_ptr : stream->size;
  free(stream);
}

uint64_t memstream_get_last_size(void) { return last_file_size; }

static uint64_t bytes_left(const memstream_t *stream) {
  return stream->ptr < stream->size ? stream->size - stream->ptr : 0;
}

uint64_t memstream_read(memstream_t *stream, void *data, uint64_t bytes) {
  uint64_t count;
  if (!stream)
    return 0;
  /* With size 4 and ptr 3, a request for 10 bytes gives a count of 1. */
  count = bytes < bytes_left(stream) ? bytes : bytes_left(stream);
  if (count)
    memcpy(data, stream->buf + stream->ptr, (size_t)count);
  stream->ptr += count;
  raise_max_ptr(stream);
  return count;
}

uint64_t memstream_write(memstream_t *stream, const void *data, uint64_t bytes) {
  uint64_t count;
  if (!stream)
    return 0;
  count = bytes < bytes_left(stream) ? bytes : bytes_left(stream);
  if (count)
    memcpy(stream->buf + stream->ptr, data, (size_t)count);
  stream->ptr += count;
  raise_max_ptr(stream);
  return count;
}

int memstream_seek(memstream_t *stream, int64_t offset, int whence) {
  uint64_t base;
  uint64_t position;
  if (!stream)
    return -1;
  switch (whence) {
    case 0:
      base = 0;
      break;
    case 1:
      base = stream->ptr;
      break;
    case 2:
      base = stream->writing ? stream->max_ptr : stream->size;
      break;
    default:
      return -1;
  }
  /* Unsigned on purpose: a position before the start wraps above size. */
  position = base + (uint64_t)offset;
  if (position > stream->size)
    return -1;
  /* The high-water mark is not raised here, so seeking forward without transferring anything does
     not lengthen a writing stream. */
  stream->ptr = position;
  return 0;
}

void memstream_rewind(memstream_t *stream) {
  if (stream)
    stream->ptr = 0;
}

uint64_t memstream_pos(memstream_t *stream) { return stream ? stream->ptr : 0; }

uint64_t memstream_get_ptr(memstream_t *stream) { return memstream_pos(stream); }

int memstream_getc(memstream_t *stream) {
  int c;
  if (!stream || stream->ptr >= stream->size)
    return -1;
  c = stream->buf[stream->ptr++];
  raise_max_ptr(stream);
  return c;
}

void memstream_putc(memstream_t *stream, int c) {
  if (!stream)
    return;
  if (stream->ptr < stream->size)
    stream->buf[stream->ptr++] = (uint8_t)c;
  raise_max_ptr(stream);
}

char *memstream_gets(memstream_t *stream, char *buffer, size_t len) {
  (void)stream;
  (void)buffer;
  (void)len;
  return NULL;
}
