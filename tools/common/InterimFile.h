// The interim file of a whole-file write: made new beside the file it will
// replace, and never left behind by a process that SIGINT or SIGTERM stops.
#pragma once

#include <sys/types.h>

#include <string>

namespace mivu::tools {

class InterimFile {
 public:
  InterimFile() = default;
  // Removes the file unless it was handed over with Forget.
  ~InterimFile();
  InterimFile(const InterimFile&) = delete;
  InterimFile& operator=(const InterimFile&) = delete;

  // Creates the file "<besidePath>.partial-PID" (".partial-PID.1" and on
  // when something stands at that name) write-only with `mode` (less the
  // umask). It is a new file: never reached through a link, never one that
  // was there. Until Forget or Remove, SIGINT or SIGTERM (when the process
  // has not set what they do) removes it before the process ends. Returns
  // the descriptor, close-on-exec, which the caller closes; -1 with the
  // system's reason in `error`.
  int Create(const std::string& besidePath, mode_t mode, std::string& error);
  // The file's name; empty when there is none.
  const std::string& Path() const { return m_path; }
  // The file has been renamed away: nothing is left to remove.
  void Forget();
  // Removes the file, if there is one, and forgets it.
  void Remove();

 private:
  std::string m_path;
  int m_slot = -1;
};

}  // namespace mivu::tools
