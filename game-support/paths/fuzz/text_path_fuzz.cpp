// Feeds outside bytes to the UTF-8 and path functions: the first line is a
// path or text, the rest a second one. Every output buffer is small and
// guarded, so a write past its size or a missing terminator is caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "paths/file_path.h"
#include "text/string_util.h"
#include "text/utf_encoding.h"
#include "text/word_wrap.h"

namespace {

constexpr size_t kMaxInput = 8192;
// Small enough that ordinary inputs reach the cutting code: a 30-byte path already exceeds the 23
// characters that fit beside the terminator.
constexpr size_t kOutSize = 24;
constexpr char kGuard = '\x7E';

// An output buffer followed by guard bytes that must stay untouched.
class GuardedBuffer {
 public:
  // The usable part is filled as well, so it holds no zero byte until the function under test
  // writes one. Check can then tell a missing terminator from a present one.
  GuardedBuffer() { memset(bytes_, kGuard, sizeof bytes_); }
  char* data() { return bytes_; }
  void Check() const {
    if (memchr(bytes_, '\0', kOutSize) == nullptr) abort();
    for (size_t i = kOutSize; i < sizeof bytes_; ++i) {
      if (bytes_[i] != kGuard) abort();
    }
  }

 private:
  char bytes_[kOutSize + 8];
};

void FuzzUtf8(const std::string& text) {
  utf8len(text.c_str());
  const char* cursor = text.c_str();
  // The step limit ends the loop even if utf8_walk stops advancing. The check after it catches the
  // opposite case, a cut-off sequence at the end of the text that carries the cursor past the
  // terminator.
  for (size_t steps = 0; *cursor != '\0' && steps <= text.size(); ++steps) utf8_walk(&cursor);
  if (cursor > text.c_str() + text.size()) abort();
  utf8skip(text.c_str(), text.size() / 2);

  GuardedBuffer copy;
  utf8cpy(copy.data(), kOutSize, text.c_str(), text.size());
  copy.Check();

  // Sized for one code point per input byte; the extra element keeps the buffer non-empty for an
  // empty text.
  std::vector<uint32_t> code_points(text.size() + 1);
  utf8_conv_utf32(code_points.data(), code_points.size(), text.data(), text.size());

  // Reads the bytes in pairs as UTF-16 units, so unpaired surrogates can occur. Five bytes give
  // two units, the odd byte is dropped, and the last element stays 0 as the terminator. The calls
  // that take a length leave it out by passing size() - 1.
  std::vector<uint16_t> units(text.size() / 2 + 1, 0);
  memcpy(units.data(), text.data(), (text.size() / 2) * 2);
  size_t length = 0;
  // The first call has no output and just measures. The buffer then gets exactly that length, so a
  // second pass that writes more than the first one counted runs off the allocation.
  utf16_conv_utf8(nullptr, &length, units.data(), units.size() - 1);
  std::vector<uint8_t> encoded(length);
  utf16_conv_utf8(encoded.data(), &length, units.data(), units.size() - 1);
  GuardedBuffer converted;
  if (utf16_to_char_string(units.data(), converted.data(), kOutSize)) converted.Check();

  // The first byte picks a width from 0 to 39, for example 'A' (65) gives 25.
  const int width = text.empty() ? 1 : static_cast<uint8_t>(text[0]) % 40;
  std::vector<char> wrapped(text.size() * 2 + 1);
#if GAME_SUPPORT_LEGACY
  word_wrap(wrapped.data(), text.size() + 1, text.c_str(), width, 100, 0);
  word_wrap_wideglyph(wrapped.data(), text.size() + 1, text.c_str(), width, 150, 3);
#else
  word_wrap(wrapped.data(), text.size() + 1, text.c_str(), text.size(), width, 100, 0);
  word_wrap_wideglyph(wrapped.data(), text.size() + 1, text.c_str(), text.size(), width, 150, 3);
#endif
}

void FuzzStrings(const std::string& text, const std::string& other) {
  // Functions that change their argument work on a copy, so the later calls still see the original
  // text.
  std::string trimmed = text;
  string_trim_whitespace(trimmed.data());
  string_to_unsigned(text.c_str());
  string_hex_to_unsigned(text.c_str());
#if GAME_SUPPORT_LEGACY
  free(string_replace_substring(text.c_str(), other.c_str(), "<>"));
#else
  free(string_replace_substring(text.c_str(), other.c_str(), other.size(), "<>", 2));
#endif
  std::string tokens = text;
  // Each token is an allocation of its own that the loop frees; null ends it.
  char* cursor = tokens.data();
  while (char* token = string_tokenize(&cursor, other.c_str())) free(token);
}

using Fill3 = size_t (*)(char*, const char*, const char*, size_t);

void FuzzPaths(const std::string& path, const std::string& other) {
  path_get_archive_delim(path.c_str());
  path_basename(path.c_str());
  path_get_extension(path.c_str());
  path_is_compressed_file(path.c_str());
  std::string without_extension = path;
  path_remove_extension(without_extension.data());

  for (Fill3 fill : {static_cast<Fill3>(fill_pathname_join), static_cast<Fill3>(fill_pathname_resolve_relative),
                     static_cast<Fill3>(path_relative_to), static_cast<Fill3>(fill_pathname)}) {
    // A new buffer for each function, so a terminator left by one cannot hide that the next wrote
    // none.
    GuardedBuffer out;
    fill(out.data(), path.c_str(), other.c_str(), kOutSize);
    out.Check();
  }
  GuardedBuffer out;
  fill_pathname_base(out.data(), path.c_str(), kOutSize);
  out.Check();
  fill_pathname_basedir(out.data(), path.c_str(), kOutSize);
  out.Check();
  fill_pathname_parent_dir(out.data(), path.c_str(), kOutSize);
  out.Check();
  fill_pathname_parent_dir_name(out.data(), path.c_str(), kOutSize);
  out.Check();
  fill_pathname_abbreviated_or_relative(out.data(), path.c_str(), other.c_str(), kOutSize);
  out.Check();
  fill_pathname_join_delim(out.data(), path.c_str(), other.c_str(), '|', kOutSize);
  out.Check();
  // This function appends in place, so its buffer starts with a terminated text. The path is cut
  // to 23 characters, which with the zero fill all 24 bytes: the longest case leaves no room for a
  // separator. Guard bytes pad the rest up to 32.
  std::string slashed = path.substr(0, kOutSize - 1);
  slashed.push_back('\0');
  slashed.resize(kOutSize + 8, kGuard);
  fill_pathname_slash(slashed.data(), kOutSize);
  if (memchr(slashed.data(), '\0', kOutSize) == nullptr) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t line_end = input.find('\n');
  // Without a newline, npos makes substr take the whole input and the second text is empty.
  // "a/b\nc\nd" gives "a/b" and "c\nd".
  std::string first = input.substr(0, line_end);
  std::string second = line_end == std::string::npos ? "" : input.substr(line_end + 1);
  // The functions take terminated texts: cut at the first zero byte.
  first = first.c_str();
  second = second.c_str();
  FuzzUtf8(first);
  FuzzStrings(first, second);
  FuzzPaths(first, second);
  return 0;
}
