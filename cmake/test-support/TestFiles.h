// What tests make for themselves instead of using the machine's own files:
// folders of their own, devices inside them, and a user whose permission
// bits count.
#pragma once

#include <functional>
#include <string>

namespace mivu::test_files {

// A new folder, private to this process and named so that nobody can plant
// anything at its name beforehand, in the temporary folder; the caller
// removes it. Empty when it cannot be made.
std::string MakeTempFolder(const std::string& prefix);

// A character device at `path` (in the test's own folder) with the numbers
// of the machine's null (1, 3) or zero (1, 5) device, so that no test aims
// the code under test at the machine's devices. Empty when it was made and
// opens; else why not, for GTEST_SKIP (no right to make devices, a file
// system mounted without them).
std::string MakeCharacterDevice(const std::string& path, unsigned major, unsigned minor);

// What a body run by RunWithoutRoot gave back, or why it did not run.
struct UnprivilegedRun {
  std::string skipReason;  // empty when the body ran
  std::string result;
};

// Runs `body` in a child process that first gives up root (when it has it)
// for the ordinary user nobody (65534), whose permission bits count, since
// root's do not; the text it returns comes back in `result`.
UnprivilegedRun RunWithoutRoot(const std::function<std::string()>& body);

// Lets every user pass through `folder` (and read it), so that a process
// that gave up root reaches the files a test made inside.
void LetEveryoneThrough(const std::string& folder);

}  // namespace mivu::test_files
