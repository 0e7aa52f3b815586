/*
 * Writes a WAV file whose length is unknown until the end. Open writes a header with a data length
 * of zero, Append streams samples behind it, and Close goes back to fill in the two sizes. Errors
 * after Open collect in failed_, which stops further writing and makes Close report failure.
 */
#include "wav_writer.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace retrorun {
namespace {

constexpr unsigned kChannels = 2;
constexpr unsigned kBytesPerSample = 2;
constexpr long kRiffSizeOffset = 4;
constexpr long kDataSizeOffset = 40;
// The RIFF sizes are 32-bit; longer audio is cut there.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFu - 36;

// Shifts out the lowest byte first, so the file is little-endian on every host.
void PutLe(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<uint8_t>* out, const char* text) { out->insert(out->end(), text, text + 4); }

std::vector<uint8_t> Header(unsigned sample_rate, uint32_t data_bytes) {
  std::vector<uint8_t> header;
  PutText(&header, "RIFF");
  // 36 is the 44-byte header less the 8 bytes of "RIFF" and this size field.
  PutLe(&header, 36 + data_bytes, 4);
  PutText(&header, "WAVE");
  PutText(&header, "fmt ");
  PutLe(&header, 16, 4);
  PutLe(&header, 1, 2);  // PCM
  PutLe(&header, kChannels, 2);
  PutLe(&header, sample_rate, 4);
  PutLe(&header, sample_rate * kChannels * kBytesPerSample, 4);
  PutLe(&header, kChannels * kBytesPerSample, 2);
  PutLe(&header, 8 * kBytesPerSample, 2);
  PutText(&header, "data");
  PutLe(&header, data_bytes, 4);
  return header;
}

}  // namespace

WavWriter::~WavWriter() {
  // Without Close the sizes are not filled in, so the header still claims no audio.
  if (file_) std::fclose(file_);
}

bool WavWriter::Open(const std::string& path, unsigned sample_rate, std::string* error) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    *error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  const std::vector<uint8_t> header = Header(sample_rate, 0);
  failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
  return true;
}

void WavWriter::Append(const int16_t* samples, size_t frames) {
  if (!file_ || failed_) return;
  const uint64_t bytes = uint64_t{frames} * kChannels * kBytesPerSample;
  // A block that would cross the limit is dropped whole, not cut to fit, and so is everything
  // after it.
  if (data_bytes_ + bytes > kMaxDataBytes) {
    failed_ = true;
    return;
  }
  std::vector<uint8_t> little_endian;
  little_endian.reserve(bytes);
  for (size_t i = 0; i < frames * kChannels; ++i) PutLe(&little_endian, static_cast<uint16_t>(samples[i]), 2);
  failed_ = std::fwrite(little_endian.data(), 1, little_endian.size(), file_) != little_endian.size();
  data_bytes_ += bytes;
}

bool WavWriter::Close(std::string* error) {
  if (!file_) return true;
  std::vector<uint8_t> sizes;
  PutLe(&sizes, static_cast<uint32_t>(36 + data_bytes_), 4);
  PutLe(&sizes, static_cast<uint32_t>(data_bytes_), 4);
  bool ok = !failed_;
  ok = ok && std::fseek(file_, kRiffSizeOffset, SEEK_SET) == 0 && std::fwrite(sizes.data(), 1, 4, file_) == 4;
  ok = ok && std::fseek(file_, kDataSizeOffset, SEEK_SET) == 0 && std::fwrite(sizes.data() + 4, 1, 4, file_) == 4;
  // fclose stands first so that the file is closed even after an earlier failure; it can also fail
  // itself while flushing buffered data.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok) *error = "cannot write " + path_ + (failed_ ? " (audio too long for a WAV file, or disk full)" : "");
  return ok;
}

}  // namespace retrorun
