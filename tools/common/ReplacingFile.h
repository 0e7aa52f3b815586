// Writing a tool's output file so that it appears whole or not at all.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "InterimFile.h"

namespace mivu::tools {

// Who may read what a ReplacingFile writes.
enum class FileAccess {
  // A new file gets 0666 less the umask; a replaced file keeps its bits.
  kShared,
  // For a file that may hold a secret: a new file gets 0600, and a replaced
  // file keeps its owner's bits and loses those of its group and others.
  kOwnerOnly,
};

// The bytes go to an interim file (InterimFile.h) beside the file that PATH
// names, renamed over that file once all are written and the file is
// closed; until then an earlier file stays as it was, and a failed or
// abandoned write leaves no file behind. A file replaced keeps its
// permission bits (as FileAccess says; the set-user-ID and set-group-ID bits
// too, where the process may set them), and its owner and group where the
// process may set them.
// A PATH that is a link keeps the link: the file it names is replaced (made
// where a dangling link points). What stands at PATH and is no regular file
// (a device such as /dev/null, a FIFO that something reads) is written
// straight into, as a shell redirection would, and never replaced.
//
// A failure's `error` is the whole message: "cannot write PATH: reason"
// (the system's reason, "is a folder", "is a FIFO that nothing reads"), or
// "cannot write into FOLDER: reason" when the folder refuses the file
// (missing, no folder, not writable, on a read-only file system).
class ReplacingFile {
 public:
  ReplacingFile() = default;
  // Removes the interim file unless it was committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the interim file for `path` or opens what is no regular file
  // (never waiting for a FIFO's reader); false with the message in `error`.
  bool Open(const std::string& path, std::string& error, FileAccess access = FileAccess::kShared);
  // The file written, for writing and seeking; null unless open.
  std::FILE* Stream() const { return m_stream; }
  // Whether the file written can seek: an interim file can, a FIFO cannot.
  bool Seekable() const;
  // Writes `size` bytes at the current position; false with the message in
  // `error`.
  bool Write(const void* data, size_t size, std::string& error);
  // Flushes and closes the file and renames the interim file over the file
  // replaced; false with the message in `error`, the interim file then
  // removed.
  bool Commit(std::string& error);
  // Closes the file and removes the interim file; the file replaced stays
  // as it was.
  void Discard();
  // "cannot write PATH: reason" for the path given to Open.
  std::string Failure(const std::string& reason) const;

 private:
  // `kind` is the file type bits of what stands at the path.
  bool OpenInPlace(mode_t kind, std::string& error);
  // `replacedStatus` is the file replaced, null when there is none yet.
  bool OpenInterim(FileAccess access, const struct stat* replacedStatus, std::string& error);

  std::FILE* m_stream = nullptr;
  // The path as Open was given it, for messages.
  std::string m_path;
  // The file replaced at Commit; empty when writing in place.
  std::string m_replaced;
  // The replaced file's bits, which the interim file gets at Commit; none
  // for a new file.
  std::optional<mode_t> m_keptMode;
  InterimFile m_interim;
};

// The whole of `size` bytes at `data` as the file `path`, through a
// ReplacingFile; false with the message in `error`.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error,
                    FileAccess access = FileAccess::kShared);

}  // namespace mivu::tools
