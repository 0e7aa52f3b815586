// Fuzzes the binding's text functions with arbitrary bytes: folder names of
// paths and host URLs, Replace, formatting of arbitrary texts and the
// escapes of their control characters.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>

#include "mivu/Filesystem.h"
#include "mivu/tools/ControlEscapes.h"
#include "mivu/tools/StringUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  const std::string folder = mivu::vfs::GetDirectoryName(input);
  if (folder.size() > input.size() + 1) {
    __builtin_trap();
  }

  // The first two bytes pick the search and replacement texts out of the input.
  if (size >= 2) {
    const size_t searchLength = data[0] % 8;
    const size_t replacementLength = data[1] % 8;
    const std::string rest = input.substr(2);
    const std::string search = rest.substr(0, searchLength);
    const std::string replacement = rest.substr(std::min(rest.size(), searchLength), replacementLength);
    std::string text = rest;
    const int count = mivu::tools::StringUtils::Replace(text, search, replacement);
    const int64_t growth = static_cast<int64_t>(replacement.size()) - static_cast<int64_t>(search.size());
    const int64_t expectedSize = static_cast<int64_t>(rest.size()) + count * growth;
    if ((search.empty() && count != 0) || static_cast<int64_t>(text.size()) != expectedSize) {
      __builtin_trap();
    }
  }

  // No control character, C0, DEL or C1 in UTF-8, is left unescaped.
  const std::string escaped = mivu::tools::EscapeControlCharacters(input);
  for (size_t i = 0; i < escaped.size(); ++i) {
    const auto byte = static_cast<unsigned char>(escaped[i]);
    const bool c1 = byte == 0xC2 && i + 1 < escaped.size() && static_cast<unsigned char>(escaped[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(escaped[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) {
      __builtin_trap();
    }
  }

  // %s stops at the first zero byte.
  const std::string formatted = mivu::tools::StringUtils::Format("%s|%zu", input.c_str(), size);
  if (formatted != std::string(input.c_str()) + "|" + std::to_string(size)) {
    __builtin_trap();
  }
  return 0;
}
