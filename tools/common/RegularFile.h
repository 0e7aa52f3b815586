// Reading a tool's input file whole, safely: only a regular file, and only
// up to a size that fits what the file is for.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace mivu::tools {

// Reads the regular file at `path` into `bytes`. Refuses a folder, a FIFO,
// a device or anything else that is no regular file (without waiting for a
// writer, so nothing blocks) and a file longer than `limit` bytes. On
// failure `error` says why, for a message such as "cannot read PATH: ...":
// the system's reason ("No such file or directory"), "is a folder", "is not
// a regular file" or "is larger than N bytes".
bool ReadRegularFile(const std::string& path, uint64_t limit, std::string& bytes, std::string& error);

// Opens the regular file at `path` with open(2)'s `flags` (a file it creates
// gets `mode`, less the umask). Refuses what ReadRegularFile refuses but a
// size, without waiting for a writer, with the same reasons in `error`.
// The descriptor, close-on-exec and blocking, with the file's size in
// *size when `size` is given; -1 on failure.
int OpenRegularFile(const std::string& path, int flags, mode_t mode, std::string& error, uint64_t* size = nullptr);

}  // namespace mivu::tools
