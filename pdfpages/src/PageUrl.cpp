/*
 * Maps page file names to zero-based indexes and back, and decodes the PDF path of a URL. Both
 * directions share one formatter, so they cannot disagree on a name.
 */
#include "PageUrl.h"

#include <charconv>
#include <cstdio>

#include "PdfPagesFormat.h"
#include "mivu/tools/PercentDecoding.h"

namespace pdfpages {
namespace {

std::string PageNumberName(uint32_t number) {
  char name[kPageNameBufferSize];
  std::snprintf(name, sizeof name, kPageNameFormat, number);
  return name;
}

}  // namespace

bool DecodePdfPath(std::string_view encoded, std::string& path) {
  path = mivu::tools::PercentDecoded(encoded);
  return path.find('\0') == std::string::npos;
}

int32_t PageIndex(std::string_view name) {
  // Only the canonical name passes, so parse the digits and print them back.
  uint32_t number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end == name.data() || number == 0 || number > 2147483648u) {
    return -1;
  }
  // Parsing stops at the first non-digit, so this comparison also checks the suffix. "1.jpg"
  // parses as 1, prints as "0001.jpg" and is refused.
  if (PageNumberName(number) != name) {
    return -1;
  }
  // 2147483648 gives 2147483647, the largest int32_t, so -1 stays free for failure.
  return static_cast<int32_t>(number - 1);
}

std::string PageFileName(uint32_t index) { return PageNumberName(index + 1); }

}  // namespace pdfpages
