// The command line of a tool that takes exactly one operand, the file or
// folder it writes.
#pragma once

#include <optional>

namespace mivu::tools {

// Answers --help (or -h) with `usage` on standard output and refuses
// anything but one operand that does not look like an option, with `usage`
// on standard error (a mistyped option would otherwise become a file of
// that name). Returns the exit status to end with (0 or 2), or nothing when
// argv[1] is the operand.
std::optional<int> CheckOneOperand(int argc, char** argv, const char* usage);

}  // namespace mivu::tools
