#include "XmlPropertyListEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <cctype>

namespace mivu::platform {
namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

// The value of the declaration's encoding attribute; empty when the list
// has no declaration or the declaration names no encoding.
std::string DeclaredEncoding(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  if (!bytes.starts_with("<?xml") || bytes.size() < 6 || !IsXmlSpace(bytes[5])) {
    return {};
  }
  const size_t declarationEnd = bytes.find("?>");
  if (declarationEnd == std::string_view::npos) {
    return {};
  }
  const std::string_view declaration = bytes.substr(0, declarationEnd);
  size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) {
    return {};
  }
  at += 8;
  while (at < declaration.size() && IsXmlSpace(declaration[at])) {
    ++at;
  }
  if (at >= declaration.size() || declaration[at] != '=') {
    return {};
  }
  ++at;
  while (at < declaration.size() && IsXmlSpace(declaration[at])) {
    ++at;
  }
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) {
    return {};
  }
  const size_t end = declaration.find(declaration[at], at + 1);
  if (end == std::string_view::npos) {
    return {};
  }
  return std::string(declaration.substr(at + 1, end - at - 1));
}

// Closes the converter when it goes.
class Converter {
 public:
  explicit Converter(const std::string& from) : converter_(iconv_open("UTF-8", from.c_str())) {}
  ~Converter() {
    if (ok()) {
      iconv_close(converter_);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

  std::string ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
      char* outAt = buffer;
      size_t outLeft = sizeof buffer;
      const size_t converted = iconv(converter_, &in, &inLeft, &outAt, &outLeft);
      const int error = converted == static_cast<size_t>(-1) ? errno : 0;
      out.append(buffer, static_cast<size_t>(outAt - buffer));
      if (error == EILSEQ || error == EINVAL) {
        out += "\xEF\xBF\xBD";
        ++in;
        --inLeft;
      } else if (error != 0 && error != E2BIG) {
        break;
      }
    }
    return out;
  }

 private:
  iconv_t converter_;
};

}  // namespace

std::optional<std::string> XmlPropertyListInUtf8(std::string_view bytes, std::string* reason) {
  const std::string encoding = DeclaredEncoding(bytes);
  const std::string name = UpperCase(encoding);
  if (name.empty() || name == "UTF-8" || name == "UTF8") {
    return std::string(bytes);
  }
  Converter converter(encoding);
  if (!converter.ok()) {
    if (reason != nullptr) {
      *reason = "declares the encoding \"" + encoding + "\", which is not known";
    }
    return std::nullopt;
  }
  return converter.ToUtf8(bytes);
}

}  // namespace mivu::platform
