// Feeds arbitrary text to the pad-script parser and queries what it built.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pad_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto script = retrorun::PadScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (script) {
    for (uint64_t frame : {uint64_t{0}, uint64_t{1}, uint64_t{600}, UINT64_MAX}) {
      for (unsigned port = 0; port <= retrorun::kPortCount; ++port) script->ButtonsAt(frame, port);
    }
  }
  return 0;
}
