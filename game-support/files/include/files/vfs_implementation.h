// The built-in virtual file system over stdio and POSIX files, with the
// signatures of the front end's callbacks so that either can serve a file
// stream. The earlier variant (GAME_SUPPORT_LEGACY) gives every stdio file
// its own 16384-byte buffer and keeps the size measured at open even when
// writes or truncation change the file.
#pragma once

#include <stdint.h>

#include "libretro.h"

#ifdef __cplusplus
extern "C" {
#endif

// Open hint (bit 8): a raw descriptor in place of a stdio stream.
#define RFILE_HINT_UNBUFFERED (1 << 8)

// mode: 1 read, 2 write (created or emptied), 3 read and write (created or
// emptied), 6 or 7 read and write of an existing file; anything else fails.
// Only a regular file opens: a folder, a FIFO (without waiting for its other
// end) or a device fails. Null on failure, with nothing left open.
struct retro_vfs_file_handle* retro_vfs_file_open_impl(const char* path, unsigned mode, unsigned hints);
// Closes and frees the handle; -1 for null or when the close failed (the
// handle is freed all the same).
int retro_vfs_file_close_impl(struct retro_vfs_file_handle* stream);
// The recorded size (0 for null): measured at open, raised by writes past it
// and set by truncation in the current variant.
int64_t retro_vfs_file_size_impl(struct retro_vfs_file_handle* stream);
// The remaining ones return -1 for null or on failure.
int64_t retro_vfs_file_tell_impl(struct retro_vfs_file_handle* stream);
int64_t retro_vfs_file_seek_impl(struct retro_vfs_file_handle* stream, int64_t offset, int seek_position);
// whence: SEEK_SET, SEEK_CUR or SEEK_END.
int64_t retro_vfs_file_seek_internal(struct retro_vfs_file_handle* stream, int64_t offset, int whence);
int64_t retro_vfs_file_read_impl(struct retro_vfs_file_handle* stream, void* data, uint64_t length);
int64_t retro_vfs_file_write_impl(struct retro_vfs_file_handle* stream, const void* data, uint64_t length);
int64_t retro_vfs_file_truncate_impl(struct retro_vfs_file_handle* stream, int64_t length);
int retro_vfs_file_flush_impl(struct retro_vfs_file_handle* stream);
// The stdio error indicator; 0 for an unbuffered handle.
int retro_vfs_file_error_impl(struct retro_vfs_file_handle* stream);
int retro_vfs_file_remove_impl(const char* path);
int retro_vfs_file_rename_impl(const char* old_path, const char* new_path);
// The path given to open, owned by the handle.
const char* retro_vfs_file_get_path_impl(struct retro_vfs_file_handle* stream);

// RETRO_VFS_STAT_* bits (5 character device, 3 directory, 1 other), 0 for
// null, an empty path or one that does not exist; stores the size (cut to 32
// bits) when size is given.
int retro_vfs_stat_impl(const char* path, int32_t* size);
// 0 when made (permissions 0750), -2 when it exists already, -1 otherwise.
int retro_vfs_mkdir_impl(const char* dir);

// Directory listing; "." and ".." are listed too and hidden entries always.
struct retro_vfs_dir_handle* retro_vfs_opendir_impl(const char* dir, bool include_hidden);
// Moves to the next entry; false at the end.
bool retro_vfs_readdir_impl(struct retro_vfs_dir_handle* dirstream);
// The current entry's name (owned by the handle); null before the first and
// after the last.
const char* retro_vfs_dirent_get_name_impl(struct retro_vfs_dir_handle* dirstream);
// Whether the current entry is a directory, asking stat when the listing
// does not tell or the entry is a symbolic link.
bool retro_vfs_dirent_is_dir_impl(struct retro_vfs_dir_handle* dirstream);
int retro_vfs_closedir_impl(struct retro_vfs_dir_handle* dirstream);

#ifdef __cplusplus
}
#endif
