// Reading property lists, XML or binary, into PropertyValue trees.
#ifndef MIVU_PLATFORM_PROPERTY_LIST_READER_H_
#define MIVU_PLATFORM_PROPERTY_LIST_READER_H_

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "PropertyValue.h"

namespace mivu::platform {

// Property lists larger than this are refused unread; the ones the
// platform reads here are a few kilobytes. An XML list longer than this
// once in UTF-8 is refused too, before it is converted, and so is a binary
// list whose shared objects stand for more than an XML list of this length
// can hold (see BinaryPropertyListCheck.h).
constexpr size_t kMaxPropertyListBytes = 16 * 1024 * 1024;
// Containers nested deeper than this make the whole list unreadable.
constexpr int kMaxPropertyListDepth = 32;

// Parses bytes in either format (told apart by their first bytes): an XML
// list in the encoding its byte-order mark or else its declaration names
// (see XmlPropertyListEncoding.h), every text as valid UTF-8 (what is no
// valid text becomes U+FFFD; a NUL character of a binary list's text is
// kept). Returns nullopt for anything that is not a whole, well-formed list
// and then sets *error (when not null) to the reason.
std::optional<PropertyValue> ParsePropertyList(std::string_view bytes, std::string* error);

// What reading a property-list file found.
struct PropertyListFile {
  bool exists = false;
  // Empty when the file is missing or cannot be read or parsed.
  std::optional<PropertyValue> value;
  // Why a file that exists gave no value: "a folder, not a file", "not a
  // regular file" (never opened, so a FIFO does not block), the system's
  // reason for a name that cannot be followed ("Too many levels of symbolic
  // links"), or a reading or parsing error.
  std::string reason;
};

// Reads the property list in a file, without logging.
PropertyListFile LoadPropertyListFile(const std::filesystem::path& file);

// Reads the property list in a file. Returns nullopt when the file does not
// exist (silently) or cannot be read or parsed (with a line on the
// platform's log naming the file and the reason).
std::optional<PropertyValue> ReadPropertyListFile(const std::filesystem::path& file);

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_PROPERTY_LIST_READER_H_
