#include "OpenFailure.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "mivu/Filesystem.h"

namespace pdfpages {
namespace {

constexpr const char* kFolder = "is a folder";
constexpr const char* kNotRegular = "is not a regular file";
constexpr const char* kHostRefused = "the host could not open it";

// The status is looked at only, never the file opened: a FIFO would wait
// for a writer and some devices act on an open.
std::string WhyLocalFileNotOpened(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return std::strerror(errno);
  }
  if (S_ISDIR(status.st_mode)) {
    return kFolder;
  }
  if (!S_ISREG(status.st_mode)) {
    return kNotRegular;
  }
  if (::access(path.c_str(), R_OK) != 0) {
    return std::strerror(errno);
  }
  return kHostRefused;
}

std::string WhyLocationNotOpened(const std::string& location) {
  STAT_STRUCTURE status{};
  if (!mivu::vfs::StatFile(location, status)) {
    return kHostRefused;
  }
  if (status.is_directory) {
    return kFolder;
  }
  return status.is_regular ? kHostRefused : kNotRegular;
}

}  // namespace

std::string WhyNotOpened(const std::string& path) {
  return path.find("://") == std::string::npos ? WhyLocalFileNotOpened(path) : WhyLocationNotOpened(path);
}

}  // namespace pdfpages
