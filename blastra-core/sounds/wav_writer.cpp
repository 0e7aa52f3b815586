/*
 * Builds a WAV file in memory by appending fields in file order, so the order of the calls is the
 * file's layout. The put_ helpers split values by shifting, which gives little-endian bytes on
 * every host.
 */
#include "wav_writer.h"

#include "effect_list.h"
#include "wav_header.h"

namespace sounds {
namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void put_u16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

// The array length of 5 is four characters and a terminator, which is not written.
void put_tag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> wav_file(const std::vector<int16_t>& samples) {
  constexpr uint16_t kChannels = 2;
  constexpr uint16_t kBytesPerSample = 2;
  const auto data_bytes = static_cast<uint32_t>(samples.size() * kBytesPerSample);
  std::vector<uint8_t> out;
  out.reserve(blastra::kWavHeaderSize + data_bytes);
  put_tag(out, "RIFF");
  // RIFF counts what follows its own first 8 bytes: 400 data bytes give 436.
  put_u32(out, blastra::kWavHeaderSize - 8 + data_bytes);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, 16);
  put_u16(out, 1);
  put_u16(out, kChannels);
  put_u32(out, blastra::kEffectRate);
  put_u32(out, blastra::kEffectRate * kChannels * kBytesPerSample);
  put_u16(out, kChannels * kBytesPerSample);
  put_u16(out, 16);
  put_tag(out, "data");
  put_u32(out, data_bytes);
  for (int16_t sample : samples) put_u16(out, static_cast<uint16_t>(sample));
  return out;
}

}  // namespace sounds
