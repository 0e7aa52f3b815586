// stdio-style wrappers over file streams; only the earlier variant
// (GAME_SUPPORT_LEGACY) has them.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "files/file_stream.h"

#ifdef __cplusplus
extern "C" {
#endif

// "r": read ("r+" read and write of an existing file); "w": write, created
// or emptied ("w+" also read); "a": write at the end of an existing file
// ("a+" also read); anything else reads. Null when the open fails.
file_stream* rfopen(const char* path, const char* mode);
int rfclose(file_stream* stream);
int64_t rftell(file_stream* stream);
// origin: SEEK_SET, SEEK_CUR or SEEK_END; any other fails with -1.
int64_t rfseek(file_stream* stream, int64_t offset, int origin);
// Reads element_size * count bytes; returns whole elements read (0 for an
// element size of 0), -1 on error.
int64_t rfread(void* buffer, size_t element_size, size_t count, file_stream* stream);
// Writes element_size * count bytes; returns the bytes written (not
// elements), -1 on error.
int64_t rfwrite(const void* buffer, size_t element_size, size_t count, file_stream* stream);
char* rfgets(char* buffer, int size, file_stream* stream);
int rfgetc(file_stream* stream);
int rfputc(int byte, file_stream* stream);
int rfflush(file_stream* stream);
int rferror(file_stream* stream);
int rfeof(file_stream* stream);
int rfprintf(file_stream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int rfscanf(file_stream* stream, const char* format, ...);

#ifdef __cplusplus
}
#endif
