// Feeds outside text to the catch-up template formatter: the first eight
// bytes choose the times, the rest is the template.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "tunora/CatchupTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t start = 1700000000;
  int32_t shift = 0;
  if (size >= 8) {
    std::memcpy(&start, data, 4);
    std::memcpy(&shift, data + 4, 4);
    data += 8;
    size -= 8;
  }
  const std::string format(reinterpret_cast<const char*>(data), size);
  tunora::catchup_template::FormatFull(format, start, int64_t{start} + 5400, 1700003600, 5400);
  tunora::catchup_template::FormatNowOnly(format, shift, start, 5400, 1700003600);
  return 0;
}
