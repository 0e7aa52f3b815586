/*
 * Builds the list of instance kinds from kinds.def and finds a kind by type or by name. The .def
 * file is included twice with MIVU_HOST_KIND defined differently: first to declare each factory,
 * then to call it.
 */
#include <vector>

#include "mivuhost/InstanceKind.h"

namespace mivu::host {

#define MIVU_HOST_KIND(factory) std::unique_ptr<InstanceKind> factory();
#include "kinds.def"
#undef MIVU_HOST_KIND

namespace {

const std::vector<std::unique_ptr<InstanceKind>>& AllKinds() {
  // Built once, on first use. The list keeps ownership of the kinds, so callers must not delete
  // the pointers the lookups return.
  static const std::vector<std::unique_ptr<InstanceKind>> kinds = [] {
    std::vector<std::unique_ptr<InstanceKind>> list;
#define MIVU_HOST_KIND(factory) list.push_back(factory());
#include "kinds.def"
#undef MIVU_HOST_KIND
    return list;
  }();
  return kinds;
}

}  // namespace

const InstanceKind* FindInstanceKind(uint32_t type) {
  for (const auto& kind : AllKinds()) {
    if (kind->Type() == type) {
      return kind.get();
    }
  }
  return nullptr;
}

const InstanceKind* FindInstanceKindByName(const std::string& name) {
  for (const auto& kind : AllKinds()) {
    if (name == kind->Name()) {
      return kind.get();
    }
  }
  return nullptr;
}

std::string InstanceKindList() {
  std::string list;
  for (const auto& kind : AllKinds()) {
    list += (list.empty() ? "" : ", ") + std::string(kind->Name()) + " (" + std::to_string(kind->Type()) + ")";
  }
  return list;
}

}  // namespace mivu::host
