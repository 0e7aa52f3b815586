// Fuzzes how a location is shown against libcurl's own reading of it: the
// host shown is the host contacted, and no user part or password shows.

#include <cstdint>
#include <cstdio>
#include <string>

#include "CurlComparison.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string location(reinterpret_cast<const char*>(data), size);
  const std::string disagreement = mivu::test_locations::CurlDisagreement(location);
  if (!disagreement.empty()) {
    std::fprintf(stderr, "%s\n", disagreement.c_str());
    __builtin_trap();
  }
  return 0;
}
