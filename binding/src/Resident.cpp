#include "mivu/tools/Resident.h"

#include <dlfcn.h>

namespace mivu::tools {

bool KeepObjectResident(const void* function) {
  Dl_info object{};
  if (dladdr(function, &object) == 0 || object.dli_fname == nullptr) {
    return false;
  }
  // Already loaded: this only raises its count and marks it never to be unloaded.
  return dlopen(object.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

}  // namespace mivu::tools
