/* A file-like cursor over a caller's fixed buffer.
 *
 * The buffer is handed over in two steps: memstream_set_buffer stages it and
 * the next successful memstream_open consumes the staging, so every open
 * needs its own memstream_set_buffer. The buffer stays the caller's; it must
 * outlive the stream and is never grown or freed by it. The staging and the
 * last-size record are process-wide and unguarded: open streams on one
 * thread. */
#ifndef MIVU_MEMORY_STREAM_H
#define MIVU_MEMORY_STREAM_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct memstream {
  uint64_t size;    /* usable bytes of buf */
  uint64_t ptr;     /* current position, 0..size */
  uint64_t max_ptr; /* highest position any read, write, getc or putc reached */
  uint8_t *buf;
  unsigned writing; /* the flag given to memstream_open */
} memstream_t;

/* Stages buffer and size for the next memstream_open. */
void memstream_set_buffer(uint8_t *buffer, uint64_t size);

/* A new stream over the staged buffer, or NULL when none is staged or its
 * size is 0. A writing stream seeks from max_ptr with whence 2 and records
 * max_ptr when closed; a reading one uses size for both. Free it with
 * memstream_close. */
memstream_t *memstream_open(unsigned writing);

/* Records the stream's last size (see memstream_open) and frees it; NULL is
 * ignored. */
void memstream_close(memstream_t *stream);

/* The size recorded by the last memstream_close; 0 before any. */
uint64_t memstream_get_last_size(void);

/* Copy up to bytes bytes and advance; the count is cut at the end of the
 * buffer. A NULL stream gives 0. */
uint64_t memstream_read(memstream_t *stream, void *data, uint64_t bytes);
uint64_t memstream_write(memstream_t *stream, const void *data, uint64_t bytes);

/* whence 0 from the start, 1 from ptr, 2 from the end (see memstream_open).
 * Returns 0, or -1 for another whence or a position outside 0..size, in
 * which case ptr stays. */
int memstream_seek(memstream_t *stream, int64_t offset, int whence);

/* ptr = 0; max_ptr stays. */
void memstream_rewind(memstream_t *stream);

uint64_t memstream_pos(memstream_t *stream);
uint64_t memstream_get_ptr(memstream_t *stream);

/* The byte at ptr (0..255) and advance, or -1 at the end. */
int memstream_getc(memstream_t *stream);

/* Stores the byte at ptr and advances, unless ptr is at the end. */
void memstream_putc(memstream_t *stream, int c);

/* Line reading is not offered on memory streams: reads nothing and always
 * returns NULL. */
char *memstream_gets(memstream_t *stream, char *buffer, size_t len);

#ifdef __cplusplus
}
#endif

#endif
