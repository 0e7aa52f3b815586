// Whether a tool's output would replace one of its inputs.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace mivu::tools {

// Whether a whole-file write (ReplacingFile.h) to `output` would replace
// the file at `other`: one regular file by any name (a link, a second hard
// link, another spelling of its path), or, where nothing stands yet, the
// same name in the same folder once links are followed. What is written
// straight into (a device, a FIFO) is replaced by nothing, and a path that
// cannot be looked at names no file here.
bool WouldReplace(const std::string& output, const std::string& other);

// The first of `inputs` (empty ones passed over) that a write to `output`
// would replace; empty when none would.
std::string ReplacedInput(const std::string& output, const std::vector<std::string>& inputs);

// What a regular file is, by its device and inode, or a name not yet taken,
// by its folder's device and inode and the name; unknown for anything else.
struct FileIdentity {
  bool known = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;

  bool operator==(const FileIdentity&) const = default;
};

// The files a tool reads, each looked at once, for the many outputs of a
// job to be checked against them as ReplacedInput checks one.
class InputFiles {
 public:
  explicit InputFiles(const std::vector<std::string>& inputs);
  // The first input that a write to `output` would replace; empty when none would.
  std::string ReplacedBy(const std::string& output) const;

 private:
  std::vector<std::pair<std::string, FileIdentity>> m_inputs;
};

}  // namespace mivu::tools
