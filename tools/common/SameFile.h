// Whether a tool's output would replace one of its inputs.
#pragma once

#include <string>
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

}  // namespace mivu::tools
