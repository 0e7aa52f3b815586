/*
 * Rewrites a checked binary list so that each reached text holds only its object number, and turns
 * such a number back into the text. The bytes before the old trailer are copied whole, so the old
 * texts and offset table remain as bytes the new table does not point to. Both functions need the
 * same tables, as filled by a successful CheckBinaryPropertyList for these bytes.
 */
#include "BinaryPropertyListStandIns.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "BinaryPropertyListFormat.h"

namespace mivu::platform {
namespace {

constexpr uint64_t kStandInOffsetWidth = 8;

void AppendBigEndian(std::string& out, uint64_t value, uint64_t width) {
  // Writes the highest byte first: 300 in width 2 becomes 01 2C.
  for (uint64_t shift = width * 8; shift > 0; shift -= 8) {
    out += static_cast<char>((value >> (shift - 8)) & 0xFF);
  }
}

// An ASCII text object: its length in the marker's low nibble, or after it
// as a one-byte integer object.
void AppendAsciiText(std::string& out, const std::string& text) {
  // "7" is written as 51 37. From 15 characters on, the length takes a byte of its own, which is
  // enough because a 64-bit number has at most 20 digits.
  if (text.size() < bplist::kCountFollows) {
    out += static_cast<char>(bplist::kTypeAsciiString << 4 | text.size());
  } else {
    out += static_cast<char>(bplist::kTypeAsciiString << 4 | bplist::kCountFollows);
    out += static_cast<char>(bplist::kTypeInteger << 4);
    out += static_cast<char>(text.size());
  }
  out += text;
}

}  // namespace

std::string WithStandInTexts(std::string_view bytes, const BinaryPropertyListTables& tables) {
  std::string list(bytes.substr(0, tables.trailerStart));
  std::vector<uint64_t> offsets = tables.offsets;
  for (const auto& [number, text] : tables.texts) {
    // Only the offset changes, not the object number, so the references inside collections stay
    // valid as they are.
    offsets[number] = list.size();
    AppendAsciiText(list, std::to_string(number));
  }
  const uint64_t tableStart = list.size();
  for (uint64_t offset : offsets) {
    AppendBigEndian(list, offset, kStandInOffsetWidth);
  }
  // The trailer is written in the order of the format's field offsets: 6 zero bytes, two widths
  // and three 8-byte numbers, 32 bytes in all.
  list += std::string(bplist::kOffsetIntSizeAt, '\0');
  list += static_cast<char>(kStandInOffsetWidth);
  list += static_cast<char>(tables.referenceWidth);
  AppendBigEndian(list, offsets.size(), 8);
  AppendBigEndian(list, tables.topObject, 8);
  AppendBigEndian(list, tableStart, 8);
  return list;
}

const std::string* TextOfStandIn(std::string_view standIn, const BinaryPropertyListTables& tables) {
  uint64_t number = 0;
  const auto [end, error] = std::from_chars(standIn.data(), standIn.data() + standIn.size(), number);
  // The whole text has to be a number; an empty one fails in from_chars.
  if (error != std::errc() || end != standIn.data() + standIn.size()) {
    return nullptr;
  }
  const auto found = tables.texts.find(number);
  return found != tables.texts.end() ? &found->second : nullptr;
}

}  // namespace mivu::platform
