// Layout of the binary property-list format ("bplist00"): a header, the
// objects, a table of object offsets and a 32-byte trailer.
#ifndef MIVU_PLATFORM_BINARY_PROPERTY_LIST_FORMAT_H_
#define MIVU_PLATFORM_BINARY_PROPERTY_LIST_FORMAT_H_

#include <cstddef>
#include <string_view>

namespace mivu::platform::bplist {

constexpr std::string_view kMagic = "bplist00";

constexpr size_t kTrailerSize = 32;
// Offsets inside the trailer.
constexpr size_t kOffsetIntSizeAt = 6;  // 1 byte: width of an offset-table entry
constexpr size_t kObjectRefSizeAt = 7;  // 1 byte: width of a reference inside a collection
constexpr size_t kObjectCountAt = 8;    // 8 bytes, big-endian
constexpr size_t kTopObjectAt = 16;     // 8 bytes, big-endian: index of the root object
constexpr size_t kOffsetTableAt = 24;   // 8 bytes, big-endian: where the offset table starts

// An object starts with a marker byte: type in the high nibble, a count
// (or kCountFollows: an integer object with the count follows) in the low.
constexpr unsigned kTypeInteger = 0x1;
constexpr unsigned kTypeData = 0x4;
constexpr unsigned kTypeAsciiString = 0x5;
constexpr unsigned kTypeUtf16String = 0x6;
constexpr unsigned kTypeUtf8String = 0x7;
constexpr unsigned kTypeArray = 0xA;
constexpr unsigned kTypeSet = 0xC;
constexpr unsigned kTypeDictionary = 0xD;  // count keys, then count values
constexpr unsigned kCountFollows = 0xF;

}  // namespace mivu::platform::bplist

#endif  // MIVU_PLATFORM_BINARY_PROPERTY_LIST_FORMAT_H_
