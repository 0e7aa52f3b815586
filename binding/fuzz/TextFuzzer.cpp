// Fuzzes the binding's text functions with arbitrary bytes: folder names of
// paths and host URLs, Replace, formatting of arbitrary texts, the escapes
// of their control characters and how a location is shown.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>

#include "mivu/Filesystem.h"
#include "mivu/tools/AddressForm.h"
#include "mivu/tools/ControlEscapes.h"
#include "mivu/tools/ShownLocation.h"
#include "mivu/tools/StringUtils.h"

namespace {

// Whether every byte of `text` belongs to a shortest-form UTF-8 sequence of
// a code point up to U+10FFFF that is no surrogate.
bool IsUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    uint32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < 0x80 || next > 0xBF) return false;
      point = point << 6 | (next & 0x3F);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

// No C0 control or DEL; no C1 control (U+0080 to U+009F) and no
// bidirectional override (U+202A to U+202E, U+2066 to U+2069) in UTF-8;
// and a byte from 0x80 to 0x9F only inside valid UTF-8.
void ExpectNoControlCharacters(const std::string& text) {
  bool highControlByte = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
    const bool c1 = byte == 0xC2 && next >= 0x80 && next <= 0x9F;
    const bool bidi = byte == 0xE2 && ((next == 0x80 && third >= 0xAA && third <= 0xAE) ||
                                       (next == 0x81 && third >= 0xA6 && third <= 0xA9));
    if (byte < 0x20 || byte == 0x7F || c1 || bidi) __builtin_trap();
    highControlByte |= byte >= 0x80 && byte <= 0x9F;
  }
  if (highControlByte && !IsUtf8(text)) __builtin_trap();
}

// A secret written as a parameter behind the input, or into a user part
// that ends at an '@' behind the input, never shows: only where the rule
// for connecting reads it as the host. The input holds no 'K', so "K7Q" in
// what shows could only be the secret.
void ExpectSecretsHidden(const std::string& input, uint8_t choice) {
  if (input.find('K') != std::string::npos) return;
  static const char* const kNames[] = {"api_key", "ApiKey",   "ACCESS_TOKEN", "accessToken", "Token",
                                       "secret",  "PassWord", "PASS",         "X-Emby-Token"};
  const std::string parameter = std::string(1, "?&|"[choice % 3]) + kNames[choice / 3 % 9] + "=K7Q";
  if (mivu::tools::ShownLocation(input + parameter).find("K7Q") != std::string::npos) __builtin_trap();
  // "http://" + the input with "K7Q" in front of its first '/', '?' or '#'
  // + "@tv": a password with those characters raw, or a host and a path.
  const size_t secretAt = std::min(input.find_first_of("/?#"), input.size());
  const std::string login = "http://" + input.substr(0, secretAt) + "K7Q" + input.substr(secretAt) + "@tv";
  const std::string authority = login.substr(7, login.find_first_of("/?#", 7) - 7);
  const size_t at = authority.rfind('@');
  const bool readAsHost = at == std::string::npos ? mivu::tools::IsHostAndPort(authority) : at < secretAt;
  if (!readAsHost && mivu::tools::ShownLocation(login).find("K7Q") != std::string::npos) __builtin_trap();
}

}  // namespace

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

  // No control character is left unescaped, and escaping again changes
  // nothing.
  const std::string escaped = mivu::tools::EscapeControlCharacters(input);
  ExpectNoControlCharacters(escaped);
  if (mivu::tools::EscapeControlCharacters(escaped) != escaped) {
    __builtin_trap();
  }

  ExpectNoControlCharacters(mivu::tools::ShownLocation(input));
  ExpectSecretsHidden(input, size > 0 ? data[0] : 0);

  // %s stops at the first zero byte.
  const std::string formatted = mivu::tools::StringUtils::Format("%s|%zu", input.c_str(), size);
  if (formatted != std::string(input.c_str()) + "|" + std::to_string(size)) {
    __builtin_trap();
  }
  return 0;
}
