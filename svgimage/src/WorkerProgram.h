#pragma once

#include <string>

namespace svgimage {

// The worker program's file name.
constexpr const char* kWorkerProgramName = "svgimage-worker";

// The worker program installed beside the object file (the add-on file)
// that holds the code at `address`, links followed: an absolute path, so
// that it still holds if the host changes its folder. Empty when the object
// is unknown.
std::string WorkerProgramBeside(const void* address);

}  // namespace svgimage
