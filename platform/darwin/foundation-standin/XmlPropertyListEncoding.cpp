/*
 * Works out which encoding a list is in, drops its byte-order mark and gives back UTF-8 or a
 * refusal. EncodingOf picks the encoding and turns to DeclaredEncoding only when neither a mark
 * nor a NUL has settled it. A list already in UTF-8 is copied as it stands, any other goes through
 * ConvertToUtf8; both ways keep to the same maxBytes and refuse with the same reason.
 */
#include "XmlPropertyListEncoding.h"

#include <cctype>
#include <utility>

#include "Utf8Conversion.h"

namespace mivu::platform {
namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    // The inner cast matters: toupper is undefined for negative values other than EOF, which a
    // char above 0x7F can be.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

// The value of the declaration's encoding attribute; empty when the list
// has no declaration or the declaration names no encoding.
std::string DeclaredEncoding(std::string_view bytes) {
  // The space after the name tells the declaration from another instruction such as
  // <?xml-stylesheet; the size is tested before bytes[5] is read.
  if (!bytes.starts_with("<?xml") || bytes.size() < 6 || !IsXmlSpace(bytes[5])) {
    return {};
  }
  const size_t declarationEnd = bytes.find("?>");
  if (declarationEnd == std::string_view::npos) {
    return {};
  }
  // Cut off here so that the word "encoding" in the list's own text is not taken for the
  // attribute.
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

struct ListEncoding {
  std::string name;  // empty for UTF-8
  size_t byteOrderMarkBytes = 0;
};

// A byte-order mark, a NUL among the first two bytes, else the declaration.
ListEncoding EncodingOf(std::string_view bytes) {
  // UTF-32's marks first: UTF-16 little-endian's starts UTF-32's.
  static constexpr struct {
    std::string_view mark;
    const char* name;
  } kByteOrderMarks[] = {
      {std::string_view("\0\0\xFE\xFF", 4), "UTF-32BE"},
      {std::string_view("\xFF\xFE\0\0", 4), "UTF-32LE"},
      {"\xEF\xBB\xBF", ""},
      {"\xFE\xFF", "UTF-16BE"},
      {"\xFF\xFE", "UTF-16LE"},
  };
  for (const auto& [mark, name] : kByteOrderMarks) {
    if (bytes.starts_with(mark)) {
      // For the UTF-8 mark the name is empty, which skips the declaration altogether.
      return {name, mark.size()};
    }
  }
  // A list starts with an ASCII character such as '<': 3C 00 has its NUL second and is
  // little-endian, 00 3C is big-endian.
  if (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0')) {
    return {bytes[0] == '\0' ? "UTF-16BE" : "UTF-16LE", 0};
  }
  return {DeclaredEncoding(bytes), 0};
}

std::nullopt_t RefuseWith(std::string* reason, std::string why) {
  if (reason != nullptr) {
    *reason = std::move(why);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> XmlPropertyListInUtf8(std::string_view bytes, size_t maxBytes, std::string* reason) {
  const ListEncoding encoding = EncodingOf(bytes);
  bytes.remove_prefix(encoding.byteOrderMarkBytes);
  // Upper case serves only the comparison below; the conversion and the reason get the name as the
  // list spells it.
  const std::string name = UpperCase(encoding.name);
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes once in UTF-8";
  if (name.empty() || name == "UTF-8" || name == "UTF8") {
    return bytes.size() <= maxBytes ? std::optional<std::string>(bytes) : RefuseWith(reason, tooLarge);
  }
  std::string utf8;
  switch (ConvertToUtf8(bytes, encoding.name, maxBytes, utf8)) {
    case Utf8Conversion::kUnknownEncoding:
      return RefuseWith(reason, "declares the encoding \"" + encoding.name + "\", which is not known");
    case Utf8Conversion::kTooLarge:
      return RefuseWith(reason, tooLarge);
    case Utf8Conversion::kDone:
      break;
  }
  return utf8;
}

}  // namespace mivu::platform
