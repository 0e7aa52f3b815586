// Texts of property lists as the platform's strings hold them: valid
// Unicode, in UTF-8 here. What is no valid text becomes U+FFFD, so that
// whatever reads a text on (JSON, a URL) gets valid UTF-8.
#ifndef MIVU_PLATFORM_PROPERTY_LIST_TEXT_H_
#define MIVU_PLATFORM_PROPERTY_LIST_TEXT_H_

#include <string>
#include <string_view>

namespace mivu::platform {

// `text` with every byte that starts no well-formed UTF-8 sequence (a stray
// continuation byte, an overlong form, a surrogate, a code point above
// U+10FFFF, a sequence cut short) replaced by U+FFFD, one per bad byte. NUL
// characters are kept.
std::string ValidUtf8(std::string_view text);

// Big-endian UTF-16 code units (two bytes each; an odd last byte is
// ignored) as UTF-8, a surrogate without its partner replaced by U+FFFD.
std::string Utf16BigEndianToUtf8(std::string_view units);

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_PROPERTY_LIST_TEXT_H_
