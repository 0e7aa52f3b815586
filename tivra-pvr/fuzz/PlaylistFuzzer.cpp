// Feeds outside text to the reference playlist reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tunora/M3UParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tunora::M3UParser parser(nullptr);
  const bool stored = parser.ParseText(text, {5, 0});
  // ParseText must return true exactly when it leaves at least one entry, and group names must not
  // be empty; abort() makes the fuzzer report the input.
  if (stored != (parser.GetEntryCount() > 0)) std::abort();
  for (const std::string& group : parser.GetUniqueGroupNames())
    if (group.empty()) std::abort();
  return 0;
}
