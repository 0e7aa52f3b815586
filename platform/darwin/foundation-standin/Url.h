// A URL: either a file URL over a device path, or a URL made from a text
// that passed the validity rule of URLWithString.
#ifndef MIVU_PLATFORM_URL_H_
#define MIVU_PLATFORM_URL_H_

#include <optional>
#include <string>
#include <string_view>

namespace mivu::platform {

class Url {
 public:
  // Returns nullopt unless the text forms a URL:
  //  - it is not empty;
  //  - every byte is an ASCII letter or digit, one of -._~:/?#[]@!$&'()*+,;=
  //    or a '%' followed by two hexadecimal digits;
  //  - it holds at most one '#';
  //  - when a ':' comes before any '/', '?' or '#', the text before it is a
  //    scheme: a letter followed by letters, digits, '+', '-' or '.'.
  static std::optional<Url> URLWithString(std::string_view text);

  // A file URL of an absolute device path; a directory URL ends in '/'.
  static Url fileURLWithPath(std::string path, bool isDirectory);

  // The whole URL as text; file URLs percent-encode their path.
  std::string absoluteString() const;
  // The device path of a file URL, without a trailing '/' (empty for others).
  const std::string& path() const { return path_; }
  // The text after the last '.' of the last path component, or "".
  std::string pathExtension() const;

  // File URLs only: the URL of a path below this one. The component is
  // appended as given (it may hold '/'); ".." is not resolved. An empty
  // component leaves the URL unchanged.
  Url URLByAppendingPathComponent(std::string_view component, bool isDirectory) const;
  // File URLs only: the URL of the folder that holds this path.
  Url URLByDeletingLastPathComponent() const;

 private:
  Url() = default;

  bool isFile_ = false;
  bool isDirectory_ = false;
  std::string path_;  // file URLs
  std::string text_;  // URLs made from text
};

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_URL_H_
