// The character encoding of an XML property list. libplist reads every XML
// list as UTF-8 whatever its declaration says, so a list in another
// encoding is turned into UTF-8 before libplist reads it.
#ifndef MIVU_PLATFORM_XML_PROPERTY_LIST_ENCODING_H_
#define MIVU_PLATFORM_XML_PROPERTY_LIST_ENCODING_H_

#include <optional>
#include <string>
#include <string_view>

namespace mivu::platform {

// The list's bytes in UTF-8: converted from the encoding its declaration
// names (<?xml version="1.0" encoding="ISO-8859-1"?>), a byte that is no
// character of that encoding becoming U+FFFD; unchanged when there is no
// declaration, or it names no encoding or UTF-8. Nullopt, with *reason set
// (when not null), for an encoding the system does not know.
std::optional<std::string> XmlPropertyListInUtf8(std::string_view bytes, std::string* reason);

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_XML_PROPERTY_LIST_ENCODING_H_
