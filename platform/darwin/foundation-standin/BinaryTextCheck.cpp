/*
 * Goes through the offset table from first entry to last and stops at the first text holding a NUL
 * character. Objects are taken from the table, not by following references, so a text that nothing
 * refers to is examined as well. BinaryTextsHaveNoNul checks the trailer and each offset before
 * TextObjectHasNoNul reads the object there, with ReadLength finding its characters. Whatever
 * cannot be read counts as a failure, the same answer as a NUL.
 */
#include "BinaryTextCheck.h"

#include <cstdint>
#include <optional>

#include "BinaryPropertyListFormat.h"

namespace mivu::platform {
namespace {

// The big-endian unsigned integer of width bytes at offset, if it fits.
std::optional<uint64_t> ReadBigEndian(std::string_view bytes, uint64_t offset, uint64_t width) {
  // The order matters: offset is known to lie within bytes before it is subtracted, so the
  // unsigned difference cannot wrap.
  if (width == 0 || width > 8 || offset > bytes.size() || bytes.size() - offset < width) {
    return std::nullopt;
  }
  uint64_t value = 0;
  for (uint64_t i = 0; i < width; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  }
  return value;
}

// The character count of the object at offset, and where its data starts.
std::optional<std::pair<uint64_t, uint64_t>> ReadLength(std::string_view bytes, uint64_t offset) {
  unsigned count = static_cast<unsigned char>(bytes[offset]) & 0xF;
  if (count != bplist::kLengthFollows) {
    return std::make_pair(uint64_t{count}, offset + 1);
  }
  if (offset + 1 >= bytes.size()) {
    return std::nullopt;
  }
  unsigned marker = static_cast<unsigned char>(bytes[offset + 1]);
  // Only an integer object of 1, 2, 4 or 8 bytes can carry the length. After 6F, the bytes 11 01
  // 00 mean a 2-byte integer of 256, with the text starting at offset + 4.
  if ((marker >> 4) != bplist::kTypeInteger || (marker & 0xF) > 3) {
    return std::nullopt;
  }
  uint64_t width = uint64_t{1} << (marker & 0xF);
  std::optional<uint64_t> length = ReadBigEndian(bytes, offset + 2, width);
  if (!length) {
    return std::nullopt;
  }
  return std::make_pair(*length, offset + 2 + width);
}

// The offset must lie inside bytes, as the marker is read at once. Objects that are not text pass,
// whatever they hold.
bool TextObjectHasNoNul(std::string_view bytes, uint64_t offset) {
  unsigned type = static_cast<unsigned char>(bytes[offset]) >> 4;
  if (type != bplist::kTypeAsciiString && type != bplist::kTypeUtf16String && type != bplist::kTypeUtf8String) {
    return true;
  }
  std::optional<std::pair<uint64_t, uint64_t>> length = ReadLength(bytes, offset);
  if (!length) {
    return false;
  }
  auto [count, start] = *length;
  uint64_t unit = type == bplist::kTypeUtf16String ? 2 : 1;
  // For UTF-16 the count is of 2-byte units, so the space left is halved; multiplying the count
  // instead could overflow.
  if (start > bytes.size() || count > (bytes.size() - start) / unit) {
    return false;
  }
  for (uint64_t i = 0; i < count; ++i) {
    bool nul = true;
    for (uint64_t b = 0; b < unit; ++b) {
      // A UTF-16 unit is NUL only when both of its bytes are zero. "A" is 00 41 and passes, though
      // its first byte is zero.
      nul = nul && bytes[start + i * unit + b] == '\0';
    }
    if (nul) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool BinaryTextsHaveNoNul(std::string_view bytes) {
  if (bytes.size() < bplist::kMagic.size() + bplist::kTrailerSize) {
    return false;
  }
  uint64_t trailer = bytes.size() - bplist::kTrailerSize;
  uint64_t offsetWidth = static_cast<unsigned char>(bytes[trailer + bplist::kOffsetIntSizeAt]);
  std::optional<uint64_t> objectCount = ReadBigEndian(bytes, trailer + bplist::kObjectCountAt, 8);
  std::optional<uint64_t> tableStart = ReadBigEndian(bytes, trailer + bplist::kOffsetTableAt, 8);
  // Rules out a zero width before dividing by it, and bounds the object count so that each table
  // entry read below lies before the trailer.
  if (!objectCount || !tableStart || offsetWidth == 0 || offsetWidth > 8 || *tableStart > trailer ||
      *objectCount > (trailer - *tableStart) / offsetWidth) {
    return false;
  }
  // Cut off at the trailer, so a text whose length reaches into it is refused.
  std::string_view objects = bytes.substr(0, trailer);
  for (uint64_t i = 0; i < *objectCount; ++i) {
    std::optional<uint64_t> offset = ReadBigEndian(bytes, *tableStart + i * offsetWidth, offsetWidth);
    if (!offset || *offset >= objects.size() || !TextObjectHasNoNul(objects, *offset)) {
      return false;
    }
  }
  return true;
}

}  // namespace mivu::platform
