// Feeds outside bytes to the decoding of a PDF path and a page file name.
// Checks the promises the rest of pdfpages relies on: no zero byte in an
// accepted path, and a page index only for the canonical name of its page.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "PageUrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string path;
  if (pdfpages::DecodePdfPath(input, path) && path.find('\0') != std::string::npos) {
    std::abort();
  }
  if (path.size() > input.size()) {
    std::abort();
  }
  const int32_t index = pdfpages::PageIndex(input);
  if (index >= 0 && pdfpages::PageFileName(static_cast<uint32_t>(index)) != input) {
    std::abort();
  }
  return 0;
}
