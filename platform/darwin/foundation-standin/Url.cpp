/*
 * Checks, builds and takes apart URLs that are either a kept text or a file path. URLWithString
 * stores its text unchanged once the checks pass, while file URLs hold a plain path that is
 * percent-encoded only when absoluteString writes it out. Both path-editing methods go back
 * through fileURLWithPath, which keeps the path absolute and free of trailing slashes.
 */
#include "Url.h"

#include <cctype>

namespace mivu::platform {
namespace {

bool IsUnreservedOrDelimiter(unsigned char c) {
  static constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=";
  return std::isalnum(c) != 0 || (c != '\0' && kMarks.find(static_cast<char>(c)) != std::string_view::npos);
}

// Leaves out '?', '#', '[' and ']', which PercentEncodePath therefore escapes; a '?' in a file
// name cannot start a query.
bool IsPathCharacter(unsigned char c) {
  static constexpr std::string_view kMarks = "-._~:@!$&'()*+,;=/";
  return std::isalnum(c) != 0 || (c != '\0' && kMarks.find(static_cast<char>(c)) != std::string_view::npos);
}

bool HasValidCharacters(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      return false;
    }
    if (c == '%') {
      // Both digits must lie inside the text: for "%4", i + 2 is 2 and equals the size, so it is
      // refused.
      if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
        return false;
      }
      i += 2;
    } else if (!IsUnreservedOrDelimiter(c)) {
      return false;
    }
  }
  return true;
}

bool HasValidScheme(std::string_view text) {
  // The first delimiter decides: "a/b:c" stops at '/' and is relative, while "1a:b" stops at ':'
  // and fails on its scheme.
  size_t end = text.find_first_of(":/?#");
  if (end == std::string_view::npos || text[end] != ':') {
    return true;  // no scheme: a relative reference
  }
  std::string_view scheme = text.substr(0, end);
  if (scheme.empty() || std::isalpha(static_cast<unsigned char>(scheme[0])) == 0) {
    return false;
  }
  for (char c : scheme) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

std::string PercentEncodePath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char c : path) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && IsPathCharacter(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      // High half first: a space, 0x20, becomes "%20".
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

std::string WithoutTrailingSlashes(std::string path) {
  // The size test keeps the root "/" from becoming empty.
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  return path;
}

}  // namespace

std::optional<Url> Url::URLWithString(std::string_view text) {
  // The two searches agree when there is no '#' or just one.
  if (text.empty() || !HasValidCharacters(text) || text.find('#') != text.rfind('#') || !HasValidScheme(text)) {
    return std::nullopt;
  }
  Url url;
  url.text_ = std::string(text);
  return url;
}

Url Url::fileURLWithPath(std::string path, bool isDirectory) {
  Url url;
  url.isFile_ = true;
  url.isDirectory_ = isDirectory;
  url.path_ = WithoutTrailingSlashes(path.empty() || path[0] != '/' ? "/" + path : std::move(path));
  return url;
}

std::string Url::absoluteString() const {
  if (!isFile_) {
    return text_;
  }
  std::string text = "file://" + PercentEncodePath(path_);
  if (isDirectory_ && path_ != "/") {
    text += '/';
  }
  return text;
}

std::string Url::pathExtension() const {
  size_t slash = path_.rfind('/');
  std::string_view last = std::string_view(path_).substr(slash == std::string::npos ? 0 : slash + 1);
  size_t dot = last.rfind('.');
  // A leading dot marks a hidden name, not an extension: ".plist" gives "", "a.plist" gives
  // "plist".
  if (dot == std::string_view::npos || dot == 0) {
    return "";
  }
  return std::string(last.substr(dot + 1));
}

Url Url::URLByAppendingPathComponent(std::string_view component, bool isDirectory) const {
  if (!isFile_ || component.empty()) {
    return *this;
  }
  std::string joined = path_ + "/" + std::string(component);
  std::string path;
  // Collapses runs of slashes, so "/" joined with "a" gives "/a" and not "//a".
  for (char c : joined) {
    if (c != '/' || path.empty() || path.back() != '/') {
      path += c;
    }
  }
  return fileURLWithPath(std::move(path), isDirectory);
}

Url Url::URLByDeletingLastPathComponent() const {
  if (!isFile_) {
    return *this;
  }
  size_t slash = path_.rfind('/');
  // "/a/b" gives "/a"; "/a" and "/" both give "/".
  return fileURLWithPath(slash == 0 || slash == std::string::npos ? "/" : path_.substr(0, slash), true);
}

}  // namespace mivu::platform
