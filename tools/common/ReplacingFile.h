// Writing a tool's output file so that it appears whole or not at all.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace mivu::tools {

// The bytes go to a temporary file beside PATH, renamed over PATH once all
// are written and the file is closed; until then an earlier PATH stays as it
// was, and a failed or abandoned write leaves no file behind.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  // Removes the temporary file unless it was committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file for `path` with `mode` (less the process's
  // umask), which the file keeps; false with the system's reason in `error`
  // ("No such file or directory" for a missing folder, ...).
  bool Open(const std::string& path, std::string& error, mode_t mode = 0666);
  // The temporary file, for writing and seeking; null unless open.
  std::FILE* Stream() const { return m_stream; }
  // Writes `size` bytes at the current position; false with the system's
  // reason in `error`.
  bool Write(const void* data, size_t size, std::string& error);
  // Flushes and closes the temporary file and renames it to the path; false
  // with the system's reason in `error`, the temporary file then removed.
  bool Commit(std::string& error);
  // Closes and removes the temporary file; the path stays as it was.
  void Discard();

 private:
  std::FILE* m_stream = nullptr;
  std::string m_path;
  std::string m_temporaryPath;
};

// The whole of `size` bytes at `data` as the file `path`, through a
// ReplacingFile made with `mode`; false with the system's reason in `error`.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error,
                    mode_t mode = 0666);

}  // namespace mivu::tools
