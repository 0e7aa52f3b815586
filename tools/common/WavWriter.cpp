/*
 * Writes a 44-byte header, then the samples as little-endian bytes, and at the end goes back to
 * fill in the two sizes where the output can seek. Open, the Append calls and Close run in that
 * order, sharing the running byte count and the first failure. That failure stops later appends
 * and makes Close discard the file instead of committing it.
 */
#include "WavWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace mivu::tools {

namespace {

constexpr unsigned kChannels = 2;
constexpr unsigned kBitsPerSample = 16;
constexpr long kRiffSizeOffset = 4;
constexpr long kDataSizeOffset = 40;
constexpr uint32_t kUnknownSize = 0xFFFFFFFFu;

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
}

void PutText(std::vector<uint8_t>& out, const char* text) { out.insert(out.end(), text, text + 4); }

// A header whose sizes Close completes, or, for an output that cannot seek
// back to them, sizes that mark the length unknown, as streaming tools write.
std::vector<uint8_t> Header(unsigned sampleRate, bool seekable) {
  std::vector<uint8_t> header;
  PutText(header, "RIFF");
  // The size counts what follows its own field: 44 header bytes less the first 8 give 36 before
  // any samples.
  PutLe(header, seekable ? 36 : kUnknownSize, 4);
  PutText(header, "WAVE");
  PutText(header, "fmt ");
  PutLe(header, 16, 4);
  PutLe(header, 1, 2);  // PCM
  PutLe(header, kChannels, 2);
  PutLe(header, sampleRate, 4);
  PutLe(header, sampleRate * WavWriter::kBytesPerFrame, 4);
  PutLe(header, WavWriter::kBytesPerFrame, 2);
  PutLe(header, kBitsPerSample, 2);
  PutText(header, "data");
  PutLe(header, seekable ? 0 : kUnknownSize, 4);
  return header;
}

}  // namespace

bool WavWriter::Open(const std::string& path, unsigned sampleRate, std::string& error) {
  m_dataBytes = 0;
  m_failure.clear();
  if (!m_file.Open(path, error)) {
    return false;
  }
  const std::vector<uint8_t> header = Header(sampleRate, m_file.Seekable());
  if (!m_file.Write(header.data(), header.size(), error)) {
    m_file.Discard();
    return false;
  }
  m_open = true;
  return true;
}

bool WavWriter::Append(const int16_t* samples, size_t frames) {
  if (!m_open || !m_failure.empty()) {
    return m_failure.empty();
  }
  const uint64_t bytes = uint64_t{frames} * kBytesPerFrame;
  // Keeps 36 + m_dataBytes within 32 bits for Close; a block that would pass the limit is refused
  // whole, with nothing of it written.
  if (m_dataBytes + bytes > kMaxDataBytes) {
    m_failure = m_file.Failure("the audio is longer than a WAV file holds");
    return false;
  }
  std::vector<uint8_t> littleEndian;
  littleEndian.reserve(bytes);
  for (size_t i = 0; i < frames * kChannels; ++i) {
    // The unsigned cast keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
    PutLe(littleEndian, static_cast<uint16_t>(samples[i]), 2);
  }
  if (!m_file.Write(littleEndian.data(), littleEndian.size(), m_failure)) {
    return false;
  }
  m_dataBytes += bytes;
  return true;
}

bool WavWriter::Close(std::string& error) {
  if (!m_open) {
    return true;
  }
  m_open = false;
  std::vector<uint8_t> sizes;
  // Ten frames are 40 data bytes, so the two sizes become 76 and 40.
  PutLe(sizes, static_cast<uint32_t>(36 + m_dataBytes), 4);
  PutLe(sizes, static_cast<uint32_t>(m_dataBytes), 4);
  std::FILE* stream = m_file.Stream();
  if (m_failure.empty() && m_file.Seekable() &&
      (std::fseek(stream, kRiffSizeOffset, SEEK_SET) != 0 || !m_file.Write(sizes.data(), 4, m_failure) ||
       std::fseek(stream, kDataSizeOffset, SEEK_SET) != 0 || !m_file.Write(sizes.data() + 4, 4, m_failure))) {
    // A failed seek leaves no message, unlike a failed Write, so errno supplies the reason.
    if (m_failure.empty()) {
      m_failure = m_file.Failure(std::strerror(errno));
    }
  }
  if (m_failure.empty() && m_file.Commit(m_failure)) {
    return true;
  }
  error = m_failure;
  m_file.Discard();
  return false;
}

}  // namespace mivu::tools
