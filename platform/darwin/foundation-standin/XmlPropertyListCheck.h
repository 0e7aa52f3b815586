// Checks an XML property list before libplist reads it.
#ifndef MIVU_PLATFORM_XML_PROPERTY_LIST_CHECK_H_
#define MIVU_PLATFORM_XML_PROPERTY_LIST_CHECK_H_

#include <string>
#include <string_view>

namespace mivu::platform {

// True when <array> and <dict> elements nest at most maxDepth deep;
// otherwise false with *reason set. libplist reads any depth but frees its
// trees recursively, so a deep enough list would overflow the stack. The
// count is made on the raw text, so tags inside comments count too: such
// a list may be refused, never a deeper one let through.
bool CheckXmlPropertyListNesting(std::string_view bytes, int maxDepth, std::string* reason);

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_XML_PROPERTY_LIST_CHECK_H_
