/*
 * Copies a text one UTF-8 sequence at a time, with U+FFFD for each byte where none starts.
 */
#include "Utf8Text.h"

#include <mivu/tools/Utf8Sequence.h>

#include <cstdint>

namespace mivu::host {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string ValidUtf8(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    uint32_t codePoint = 0;
    const size_t length = mivu::tools::Utf8Sequence(text, at, codePoint);
    if (length == 0) {
      result += kReplacement;
      // Only one byte is skipped, so a sequence right after it is still found.
      ++at;
    } else {
      result.append(text, at, length);
      at += length;
    }
  }
  return result;
}

}  // namespace mivu::host
