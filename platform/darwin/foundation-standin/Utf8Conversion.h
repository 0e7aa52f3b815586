// Text in any encoding the system knows turned into UTF-8, within a bound.
#ifndef MIVU_PLATFORM_UTF8_CONVERSION_H_
#define MIVU_PLATFORM_UTF8_CONVERSION_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace mivu::platform {

enum class Utf8Conversion { kDone, kUnknownEncoding, kTooLarge };

// Sets `utf8` to `bytes`, read in `encoding` (a name iconv knows), in UTF-8:
// what is no character of the encoding becomes U+FFFD, one for each code
// unit (a byte; two bytes for UTF-16 and UCS-2, four for UTF-32 and UCS-4).
// The UTF-8 is measured before it is made, so `utf8` never holds more than
// maxBytes: kTooLarge leaves it empty, having allocated nothing for it.
Utf8Conversion ConvertToUtf8(std::string_view bytes, const std::string& encoding, size_t maxBytes,
                             std::string& utf8);

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_UTF8_CONVERSION_H_
