#include "mivu/tools/ControlEscapes.h"

#include <cstdint>

#include "mivu/tools/Utf8Sequence.h"

namespace mivu::tools {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHex(std::string& text, unsigned char byte) {
  text += kHexDigits[byte >> 4];
  text += kHexDigits[byte & 0x0F];
}

bool IsValidUtf8(std::string_view text) {
  uint32_t codePoint = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Sequence(text, i, codePoint);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// The C1 controls; the line and paragraph separators, which end a line as
// a line feed does; the bidirectional marks, embeddings, overrides and
// isolates, which reorder the text shown around them.
bool IsEscapedCodePoint(uint32_t codePoint) {
  return (codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x061C || codePoint == 0x200E ||
         codePoint == 0x200F || (codePoint >= 0x2028 && codePoint <= 0x202E) ||
         (codePoint >= 0x2066 && codePoint <= 0x2069);
}

void AppendCodePointEscape(std::string& text, uint32_t codePoint) {
  text += "\\u";
  AppendHex(text, static_cast<unsigned char>(codePoint >> 8));
  AppendHex(text, static_cast<unsigned char>(codePoint & 0xFF));
}

void AppendByte(std::string& text, unsigned char byte, bool escapeHighControls) {
  if (byte == '\n') {
    text += "\\n";
  } else if (byte == '\r') {
    text += "\\r";
  } else if (byte == '\t') {
    text += "\\t";
  } else if (byte < 0x20 || byte == 0x7F || (escapeHighControls && byte >= 0x80 && byte <= 0x9F)) {
    text += "\\x";
    AppendHex(text, byte);
  } else {
    text += static_cast<char>(byte);
  }
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Text that is not UTF-8 is shown as bytes, where 0x80 to 0x9F are C1
  // controls to a terminal that reads it so.
  if (!IsValidUtf8(text)) {
    for (const char c : text) AppendByte(escaped, static_cast<unsigned char>(c), true);
    return escaped;
  }
  uint32_t codePoint = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Sequence(text, i, codePoint);
    if (IsEscapedCodePoint(codePoint)) {
      AppendCodePointEscape(escaped, codePoint);
    } else if (length == 1) {
      AppendByte(escaped, static_cast<unsigned char>(text[i]), false);
    } else {
      escaped.append(text.substr(i, length));
    }
    i += length;
  }
  return escaped;
}

}  // namespace mivu::tools
