// Why the provider's shelf is empty, worked out along the path the provider
// takes to its published categories.
#ifndef MIVU_TOOLS_TOPSHELF_DUMP_EMPTY_SHELF_REASON_H_
#define MIVU_TOOLS_TOPSHELF_DUMP_EMPTY_SHELF_REASON_H_

#include <string>

#include "ProcessEnvironment.h"

namespace mivu::tools {

struct EmptyShelfReason {
  // "no Info.plist in the app bundle /Developer/Applications/App.app", ...
  std::string text;
  // A property list on the way exists but cannot be read.
  bool unreadable = false;
};

EmptyShelfReason WhyTheShelfIsEmpty(const platform::ProcessEnvironment& environment);

}  // namespace mivu::tools

#endif  // MIVU_TOOLS_TOPSHELF_DUMP_EMPTY_SHELF_REASON_H_
