// Writing a tool's output file so that it appears whole or not at all.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "InterimFile.h"

namespace mivu::tools {

// The bytes go to an interim file (InterimFile.h) beside the file that PATH
// names, renamed over that file once all are written and the file is
// closed; until then an earlier file stays as it was, and a failed or
// abandoned write leaves no file behind. A PATH that is a link keeps the
// link: the file it names is replaced (made where a dangling link points).
// What stands at PATH and is no regular file (a device such as /dev/null, a
// FIFO that something reads) is written straight into, as a shell
// redirection would, and never replaced.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  // Removes the interim file unless it was committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the interim file for `path` with `mode` (less the process's
  // umask), which the file keeps, or opens what is no regular file; false
  // with the reason in `error`: the system's ("No such file or directory"
  // for a missing folder, ...), "is a folder", or "is a FIFO that nothing
  // reads" (never waiting for a reader).
  bool Open(const std::string& path, std::string& error, mode_t mode = 0666);
  // The file written, for writing and seeking; null unless open.
  std::FILE* Stream() const { return m_stream; }
  // Writes `size` bytes at the current position; false with the system's
  // reason in `error`.
  bool Write(const void* data, size_t size, std::string& error);
  // Flushes and closes the file and renames the interim file over the file
  // replaced; false with the system's reason in `error`, the interim file
  // then removed.
  bool Commit(std::string& error);
  // Closes the file and removes the interim file; the file replaced stays
  // as it was.
  void Discard();

 private:
  // `kind` is the file type bits of what stands at `path`.
  bool OpenInPlace(const std::string& path, mode_t kind, std::string& error);
  bool OpenInterim(const std::string& path, mode_t mode, std::string& error);

  std::FILE* m_stream = nullptr;
  // The file replaced at Commit; empty when writing in place.
  std::string m_replaced;
  InterimFile m_interim;
};

// The whole of `size` bytes at `data` as the file `path`, through a
// ReplacingFile made with `mode`; false with the reason in `error`.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error,
                    mode_t mode = 0666);

}  // namespace mivu::tools
