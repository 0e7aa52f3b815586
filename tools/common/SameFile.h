// Whether a tool's output would replace one of its inputs.
#pragma once

#include <sys/types.h>

#include <compare>
#include <string>
#include <utility>
#include <vector>

namespace mivu::tools {

// What a whole-file write (ReplacingFile.h) to a path would replace: a
// regular file by its device and inode, whatever its name (a link, a second
// hard link, another spelling of its path), or, where nothing stands yet,
// the name in its folder once links are followed. Not `known` for what is
// written straight into (a device, a FIFO), which is replaced by nothing,
// and for a path that cannot be looked at, which names no file here.
struct ReplacedFile {
  bool known = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;

  auto operator<=>(const ReplacedFile&) const = default;
};

ReplacedFile FileReplacedBy(const std::string& path);

// Whether a whole-file write to `output` would replace the file at `other`:
// both name one known file (FileReplacedBy).
bool WouldReplace(const std::string& output, const std::string& other);

// The files a tool reads, each looked at once (empty names passed over),
// for the many outputs of a job to be checked against them.
class InputFiles {
 public:
  explicit InputFiles(const std::vector<std::string>& inputs);
  // The first input that a write to `output` would replace; empty when none would.
  std::string ReplacedBy(const std::string& output) const;
  // The same for an output already looked at (FileReplacedBy).
  std::string ReplacedBy(const ReplacedFile& replaced) const;

 private:
  std::vector<std::pair<std::string, ReplacedFile>> m_inputs;
};

}  // namespace mivu::tools
