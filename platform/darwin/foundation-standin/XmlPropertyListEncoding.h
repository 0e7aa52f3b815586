// The character encoding of an XML property list. libplist reads every XML
// list as UTF-8 without a byte-order mark, whatever its declaration says, so
// a list in another encoding is turned into UTF-8 before libplist reads it.
#ifndef MIVU_PLATFORM_XML_PROPERTY_LIST_ENCODING_H_
#define MIVU_PLATFORM_XML_PROPERTY_LIST_ENCODING_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mivu::platform {

// The list's bytes in UTF-8, without a byte-order mark, the encoding told
// the way Foundation tells it: a byte-order mark (UTF-8, UTF-16 or UTF-32,
// either byte order) names it; a NUL in either of the first two bytes marks
// UTF-16 without a mark, in the byte order its first character shows;
// otherwise the declaration names it (<?xml version="1.0"
// encoding="ISO-8859-1"?>), UTF-8 when it names none or there is none. A
// byte that is no character of the encoding becomes U+FFFD. Nullopt, with
// *reason set (when not null), for an encoding the system does not know or
// a list longer than maxBytes in UTF-8; it is measured before it is made.
std::optional<std::string> XmlPropertyListInUtf8(std::string_view bytes, size_t maxBytes, std::string* reason);

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_XML_PROPERTY_LIST_ENCODING_H_
