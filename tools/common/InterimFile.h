// The interim file of a whole-file write: made new beside the file it will
// replace, and never left behind by a process that an ending signal stops.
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
  // when something stands at that name; the name before the suffix cut
  // short where it would not fit, file-rules/interim_name.h) write-only with
  // `mode` (less the umask). It is a new file: never reached through a link,
  // never one that was there. Until Forget or Remove, SIGHUP, SIGINT, SIGQUIT or SIGTERM
  // (each one whose action the process has left as it was) removes it
  // before the process ends. Returns the descriptor, close-on-exec, which
  // the caller closes; -1 with errno set on failure.
  int Create(const std::string& besidePath, mode_t mode);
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
