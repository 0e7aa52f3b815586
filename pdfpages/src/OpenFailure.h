#pragma once

#include <string>

namespace pdfpages {

// Why the host could not open `path` for reading, told after the open
// failed: for a local path the system's reason ("No such file or directory",
// "Too many levels of symbolic links", "Permission denied"), "is a folder" or
// "is not a regular file" (a FIFO, a device); for a location with a scheme,
// which only the host can reach, what its file status says, else that the
// host could not open it (the host logs its own reason, an HTTP failure for
// example).
std::string WhyNotOpened(const std::string& path);

}  // namespace pdfpages
