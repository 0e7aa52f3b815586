/*
 * Builds the worker program's path from the directory of the loaded object that contains a given
 * address, or returns an empty string when that object's file cannot be determined.
 */
#include "WorkerProgram.h"

#include <dlfcn.h>

#include <filesystem>

namespace svgimage {

std::string WorkerProgramBeside(const void* address) {
  Dl_info object{};
  if (dladdr(address, &object) == 0 || object.dli_fname == nullptr) {
    return {};
  }
  std::error_code error;
  // Symbolic links are resolved first, so the directory is that of the real file.
  const std::filesystem::path file = std::filesystem::weakly_canonical(object.dli_fname, error);
  if (error) {
    return {};
  }
  return (file.parent_path() / kWorkerProgramName).string();
}

}  // namespace svgimage
