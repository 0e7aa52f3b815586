#include "PageUrl.h"

#include <charconv>
#include <cstdio>

#include "PdfPagesFormat.h"

namespace pdfpages {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PageNumberName(uint32_t number) {
  char name[kPageNameBufferSize];
  std::snprintf(name, sizeof name, kPageNameFormat, number);
  return name;
}

}  // namespace

bool DecodePdfPath(std::string_view encoded, std::string& path) {
  path.clear();
  path.reserve(encoded.size());
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == '%' && i + 2 < encoded.size()) {
      const int high = HexValue(encoded[i + 1]);
      const int low = HexValue(encoded[i + 2]);
      if (high >= 0 && low >= 0) {
        path.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    path.push_back(encoded[i]);
  }
  return path.find('\0') == std::string::npos;
}

int32_t PageIndex(std::string_view name) {
  // Only the canonical name passes, so parse the digits and print them back.
  uint32_t number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end == name.data() || number == 0 || number > 2147483648u) {
    return -1;
  }
  if (PageNumberName(number) != name) {
    return -1;
  }
  return static_cast<int32_t>(number - 1);
}

std::string PageFileName(uint32_t index) { return PageNumberName(index + 1); }

}  // namespace pdfpages
