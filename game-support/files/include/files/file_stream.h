// File streams over the front end's virtual file system, or over the
// built-in files (vfs_implementation.h) when the core has not taken the
// front end's callbacks. Every failure is a return value (null, -1 or false)
// and, for an open stream, its error flag; nothing is logged.
//
// Built in two variants: the current one, and with GAME_SUPPORT_LEGACY the
// earlier one the puzzle core carries, whose streams keep an end-of-file
// flag (see filestream_eof). One thread only: the callbacks, the shared print
// buffer and the streams have no locks.
#pragma once

#include <stdarg.h>
#include <stdint.h>

#include "libretro.h"

#ifdef __cplusplus
extern "C" {
#endif

// One open file; made by filestream_open, freed by filestream_close.
typedef struct file_stream file_stream;

// Takes the twelve file callbacks of interface versions 1 and 2 from the
// front end's table when info's version is above 1 and it has a table;
// otherwise (and for null) every operation uses the built-in files. The table
// must outlive every stream opened through it.
void filestream_vfs_init(const struct retro_vfs_interface_info* info);

// mode: RETRO_VFS_FILE_ACCESS_*, hints: RETRO_VFS_FILE_ACCESS_HINT_*. Null when
// the file cannot be opened.
file_stream* filestream_open(const char* path, unsigned mode, unsigned hints);
// Closes the file and frees the stream, whatever the close returned: the
// stream must not be used afterwards. Returns 0, or -1 when the close failed
// (data may not have reached the file) or for null.
int filestream_close(file_stream* stream);
// True when path names a file that can be opened for reading.
bool filestream_exists(const char* path);

// The following return -1 on failure and then set the error flag.
int64_t filestream_get_size(file_stream* stream);
int64_t filestream_truncate(file_stream* stream, int64_t length);
int64_t filestream_read(file_stream* stream, void* data, int64_t length);
int64_t filestream_write(file_stream* stream, const void* data, int64_t length);
int64_t filestream_tell(file_stream* stream);
// seek_position: RETRO_VFS_SEEK_POSITION_*. 0 on success.
int64_t filestream_seek(file_stream* stream, int64_t offset, int seek_position);
int filestream_flush(file_stream* stream);

// Seeks to the start and clears the error (and end-of-file) flag; null is
// ignored.
void filestream_rewind(file_stream* stream);
// Current variant: -1 when the position equals the size, else 0. Earlier
// variant: the end-of-file flag (1 or 0), set by a read that returned fewer
// bytes than asked and by the line, character and scanf reads that met the
// end, cleared by every seek.
int filestream_eof(file_stream* stream);
// The error flag; false for null.
bool filestream_error(file_stream* stream);

// One byte (0 to 255), or -1 at the end, on error or for null.
int filestream_getc(file_stream* stream);
// Writes one byte; returns it, or -1 when nothing was written or for null.
int filestream_putc(file_stream* stream, int byte);
// Reads bytes until size - 1 are stored or a line feed has been stored, and
// terminates. Null for null or size 0, or when the end or an error came
// before any byte.
char* filestream_gets(file_stream* stream, char* buffer, size_t size);
// The next line without its line feed, in a new text the caller frees (empty
// at the end of the file). Null for null or when memory runs out.
char* filestream_getline(file_stream* stream);

// Formats into a shared 8192-byte buffer (cut to 8191 characters) and writes
// it. -1 when formatting fails, 0 for an empty result, else the write's
// result.
int filestream_printf(file_stream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int filestream_vprintf(file_stream* stream, const char* format, va_list args);

// scanf over the next 4095 bytes of the stream. Returns the number of
// directives that succeeded (suppressed ones count) and leaves the stream
// just behind what they consumed; -1 when nothing could be read or when the
// input ends before the first directive. Every %s and %[ must carry a width
// (the caller's buffer is unknown here); a directive without one, longer than
// 63 bytes or of an unknown kind ends the scan like a mismatch.
int filestream_scanf(file_stream* stream, const char* format, ...);
int filestream_vscanf(file_stream* stream, const char* format, va_list args);

// Reads the whole file into a new buffer (terminated after the bytes read;
// the caller frees it) with its length. On failure *buffer is null, *length
// -1 (unless the open failed) and the result false.
bool filestream_read_file(const char* path, void** buffer, int64_t* length);
// Creates or empties the file and writes length bytes; true when all were
// written and the file closed cleanly.
bool filestream_write_file(const char* path, const void* data, int64_t length);
// 0 on success, -1 on failure.
int filestream_delete(const char* path);
int filestream_rename(const char* old_path, const char* new_path);
// The path the stream was opened with, owned by the stream.
const char* filestream_get_path(file_stream* stream);
// The front end's or the built-in handle of the stream.
struct retro_vfs_file_handle* filestream_get_vfs_handle(file_stream* stream);

#ifdef __cplusplus
}
#endif
