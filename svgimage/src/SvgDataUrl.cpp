/*
 * Works out what a data: URL carries and, for raster images, how many pixels its header declares,
 * without decoding the picture. ReadDataUrl splits the URL at its first comma, decodes the whole
 * payload into bytes, and has the bytes classified by their leading signature. The media type in
 * the URL is never consulted, so a mislabelled image is still recognised.
 */
#include "SvgDataUrl.h"

#include <cctype>
#include <string>

#include "SvgCssText.h"

namespace svgimage {

namespace {

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  // Both the standard and the URL-safe alphabets are accepted, even mixed in one payload.
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The payload's bytes: base64 (spaces and invalid characters passed over,
// as lenient decoders do) or percent-encoded.
std::string Decoded(std::string_view payload, bool base64) {
  std::string bytes;
  if (base64) {
    uint32_t bits = 0;
    int count = 0;
    for (const char c : payload) {
      const int value = Base64Value(c);
      if (value < 0) {
        continue;
      }
      bits = (bits << 6) | static_cast<uint32_t>(value);
      if (++count == 4) {
        bytes += static_cast<char>(bits >> 16);
        bytes += static_cast<char>(bits >> 8);
        bytes += static_cast<char>(bits);
        bits = 0;
        count = 0;
      }
    }
    // Leftover characters are shifted up as if the group were full. "QQ==" skips its padding and
    // leaves count 2, giving one byte, 'A'; three characters give two bytes. A single one holds
    // only 6 bits and is dropped.
    if (count >= 2) {
      bits <<= 6 * (4 - count);
      bytes += static_cast<char>(bits >> 16);
      if (count == 3) {
        bytes += static_cast<char>(bits >> 8);
      }
    }
    return bytes;
  }
  for (size_t i = 0; i < payload.size(); ++i) {
    // A '%' without two hex digits after it is kept as it stands.
    if (payload[i] == '%' && i + 2 < payload.size() && HexValue(payload[i + 1]) >= 0 && HexValue(payload[i + 2]) >= 0) {
      bytes += static_cast<char>(HexValue(payload[i + 1]) * 16 + HexValue(payload[i + 2]));
      i += 2;
    } else {
      bytes += payload[i];
    }
  }
  return bytes;
}

// These readers don't check bounds, so callers must test the size first. The uint8_t casts stop
// bytes above 0x7f from sign-extending.
uint32_t Big16(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 8 | static_cast<uint8_t>(b[at + 1]);
}
uint32_t Little16(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 | static_cast<uint8_t>(b[at]);
}
uint32_t Big32(const std::string& b, size_t at) { return Big16(b, at) << 16 | Big16(b, at + 2); }
uint32_t Little32(const std::string& b, size_t at) { return Little16(b, at + 2) << 16 | Little16(b, at); }

// Callers pass sides of at most 32 bits, so the 64-bit product cannot overflow.
DataUrlContent Raster(uint64_t width, uint64_t height) {
  return {DataUrlContent::Kind::kRaster, width * height};
}

// The pixels of the JPEG image's frame: the first start-of-frame segment.
DataUrlContent JpegFrame(const std::string& b) {
  size_t at = 2;
  while (at + 9 < b.size()) {
    if (static_cast<uint8_t>(b[at]) != 0xff) {
      break;
    }
    const uint8_t marker = static_cast<uint8_t>(b[at + 1]);
    // Extra 0xff bytes may pad a marker, so step one byte and look again.
    if (marker == 0xff) {
      ++at;
      continue;
    }
    // C4, C8 and CC lie in the same range but don't start a frame.
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      return Raster(Big16(b, at + 7), Big16(b, at + 5));
    }
    // The segment length counts its own two bytes but not the marker's: length 16 at offset 2
    // leads to offset 20.
    at += 2 + Big16(b, at + 2);
  }
  return {DataUrlContent::Kind::kUnknown, 0};
}

DataUrlContent Classify(const std::string& b) {
  if (b.empty()) {
    return {DataUrlContent::Kind::kEmpty, 0};
  }
  if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    return Raster(Big32(b, 16), Big32(b, 20));
  }
  if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
    return Raster(Little16(b, 6), Little16(b, 8));
  }
  if (b.size() >= 4 && static_cast<uint8_t>(b[0]) == 0xff && static_cast<uint8_t>(b[1]) == 0xd8) {
    return JpegFrame(b);
  }
  if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
    const int32_t height = static_cast<int32_t>(Little32(b, 22));
    // A negative height marks a top-down bitmap. Widening before negating keeps -2147483648
    // representable as 2147483648.
    return Raster(Little32(b, 18), height < 0 ? 0 - static_cast<int64_t>(height) : height);
  }
  size_t first = 0;
  if (b.compare(0, 3, "\xef\xbb\xbf") == 0) {
    first = 3;
  }
  while (first < b.size() && IsCssSpace(b[first])) {
    ++first;
  }
  const bool xml = first < b.size() && b[first] == '<';
  const bool compressed = b.size() >= 2 && static_cast<uint8_t>(b[0]) == 0x1f && static_cast<uint8_t>(b[1]) == 0x8b;
  return {xml || compressed ? DataUrlContent::Kind::kDocument : DataUrlContent::Kind::kUnknown, 0};
}

}  // namespace

DataUrlContent ReadDataUrl(std::string_view url) {
  while (!url.empty() && (IsCssSpace(url.front()) || url.front() == '"' || url.front() == '\'')) {
    url.remove_prefix(1);
  }
  if (LowerCase(url.substr(0, 5)) != "data:") {
    return {};
  }
  const size_t comma = url.find(',');
  if (comma == std::string_view::npos) {
    return {DataUrlContent::Kind::kUnknown, 0};
  }
  // The prefix check puts the comma at index 5 or later, so the subtraction cannot wrap.
  const std::string header = LowerCase(url.substr(5, comma - 5));
  const bool base64 = header.size() >= 7 && header.compare(header.size() - 7, 7, ";base64") == 0;
  return Classify(Decoded(url.substr(comma + 1), base64));
}

}  // namespace svgimage
