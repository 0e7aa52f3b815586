/*
 * Draws 16 random bytes, from the device node when it can be read in full and otherwise from the
 * standard library, stamps the fixed UUID bits on them and prints them as text.
 */
#include "tunora/DeviceId.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>

namespace tunora {

namespace {

std::array<uint8_t, 16> RandomBytes() {
  std::array<uint8_t, 16> bytes{};
  std::ifstream source("/dev/urandom", std::ios::binary);
  if (source.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return bytes;
  // Without the device node the standard library's non-deterministic
  // source (the platform's own generator) still gives full 128 bits.
  std::random_device device;
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const uint32_t value = device();
    for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(value >> (8 * k));
  }
  return bytes;
}

}  // namespace

std::string GenerateDeviceId() {
  std::array<uint8_t, 16> b = RandomBytes();
  // The upper half of byte 6 becomes 4 and the top two bits of byte 8 become 10, so 0xFF turns
  // into 0x4F and 0xBF.
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
  // 32 hex digits, 4 hyphens and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof(text), "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

}  // namespace tunora
