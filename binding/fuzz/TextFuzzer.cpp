// Fuzzes the binding's text functions with arbitrary bytes: folder names of
// paths and host URLs, Replace, formatting of arbitrary texts, the escapes
// of their control characters and how a location is shown.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "mivu/Filesystem.h"
#include "mivu/tools/ControlEscapes.h"
#include "mivu/tools/LocationReading.h"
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

// No C0 control or DEL; no C1 control (U+0080 to U+009F), line or
// paragraph separator (U+2028, U+2029) and no bidirectional mark (U+061C,
// U+200E, U+200F), embedding, override or isolate (U+202A to U+202E,
// U+2066 to U+2069) in UTF-8; and a byte from 0x80 to 0x9F only inside valid
// UTF-8.
void ExpectNoControlCharacters(const std::string& text) {
  bool highControlByte = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
    const bool c1 = byte == 0xC2 && next >= 0x80 && next <= 0x9F;
    const bool arabicMark = byte == 0xD8 && next == 0x9C;
    const bool bidi = byte == 0xE2 && ((next == 0x80 && (third == 0x8E || third == 0x8F)) ||
                                       (next == 0x80 && third >= 0xA8 && third <= 0xAE) ||
                                       (next == 0x81 && third >= 0xA6 && third <= 0xA9));
    if (byte < 0x20 || byte == 0x7F || c1 || arabicMark || bidi) __builtin_trap();
    highControlByte |= byte >= 0x80 && byte <= 0x9F;
  }
  if (highControlByte && !IsUtf8(text)) __builtin_trap();
}

void ExpectHidden(const std::string& location) {
  if (mivu::tools::ShownLocation(location).find("K7Q") != std::string::npos) __builtin_trap();
}

// A secret "K7Q" written where a credential stands, around the input, never
// shows; the input holds no 'K', so "K7Q" in what shows could only be the
// secret:
// - as a parameter behind the input, whatever starts it and however its
//   secret name is written;
// - as a header value behind a '|' behind the input, or in front of it in a
//   header list, under a name that is not User-Agent;
// - in a user part in front of the input, behind one to three slashes, or
//   in text without a scheme, or in a location nested in a value;
// - as the provider path form's password, in front of the input;
// - in a user part that ends at an '@' behind the input, unless libcurl's
//   reading (mivu/tools/LocationReading.h) takes it for the host or path.
void ExpectSecretsHidden(const std::string& input, uint8_t choice) {
  if (input.find('K') != std::string::npos) return;
  static const char* const kStarts[] = {"?", "&", "#", "|", ";", "&amp;", "=", "?a="};
  static const char* const kNames[] = {"api_key",  "ApiKey", "ACCESS_TOKEN", "accessToken", "Token",   "auth_token",
                                       "secret",   "PassWord", "PASS",       "passwd",      "pwd",     "pw",
                                       "auth",     "Authorization", "cookie", "key",        "sig",     "signature",
                                       "session",  "SessionId", "X-Api-Key", "X-Emby-Token", "pass%77ord", "%74oken",
                                       "token[]",  "token%5B%5D"};
  constexpr size_t kNameCount = sizeof(kNames) / sizeof(kNames[0]);
  ExpectHidden(input + kStarts[choice % 8] + kNames[choice / 8 % kNameCount] + "=K7Q");
  ExpectHidden(input + "|X-H=K7Q");
  if (mivu::tools::ShownHeaderList("X-H=K7Q&" + input).find("K7Q") != std::string::npos) __builtin_trap();
  static const char* const kLogins[] = {"http:/u:K7Q@", "http://u:K7Q@", "HTTP:///u:K7Q@", "//u:K7Q@", "u:K7Q@",
                                        "http:u:K7Q@", "http:\\u:K7Q@", "http://h/?next=http://u:K7Q@"};
  ExpectHidden(kLogins[choice % 8] + input);
  static const char* const kAccountPaths[] = {"live", "movie", "series", "timeshift"};
  ExpectHidden(std::string("http://h/") + kAccountPaths[choice % 4] + "/u/K7Q/" + input);
  const std::string login = "http://" + input + "K7Q@tv";
  const mivu::tools::LocationReading reading = mivu::tools::ReadLocation(login);
  const size_t secretAt = login.size() - 6;
  const bool hostOrPath = reading.form != mivu::tools::LocationReading::Form::kUnreadable &&
                          (reading.form == mivu::tools::LocationReading::Form::kPath || secretAt >= reading.hostBegin);
  if (!hostOrPath) ExpectHidden(login);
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
  ExpectNoControlCharacters(mivu::tools::ShownHeaderList(input));
  ExpectSecretsHidden(input, size > 0 ? data[0] : 0);

  // %s stops at the first zero byte.
  const std::string formatted = mivu::tools::StringUtils::Format("%s|%zu", input.c_str(), size);
  if (formatted != std::string(input.c_str()) + "|" + std::to_string(size)) {
    __builtin_trap();
  }
  return 0;
}
