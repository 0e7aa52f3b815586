// Streams interleaved stereo 16-bit samples into a WAV file, which appears
// whole or not at all (ReplacingFile.h). Into an output that cannot seek (a
// FIFO), the header's sizes mark the length unknown (0xFFFFFFFF).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ReplacingFile.h"

namespace mivu::tools {

class WavWriter {
 public:
  // The RIFF sizes are 32-bit: the most sample bytes a WAV file holds.
  static constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFu - 36;
  static constexpr unsigned kBytesPerFrame = 4;

  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Starts the file with a header for `sampleRate`; false with the message
  // (ReplacingFile.h) in `error`.
  bool Open(const std::string& path, unsigned sampleRate, std::string& error);
  // Appends `frames` left/right pairs. False once a write failed or the
  // audio would pass kMaxDataBytes (remembered for Close); ignored while no
  // file is open.
  bool Append(const int16_t* samples, size_t frames);
  // Completes the header and puts the file in place; false with the message
  // in `error` (no file is left then). True when no file was opened.
  bool Close(std::string& error);

 private:
  ReplacingFile m_file;
  bool m_open = false;
  uint64_t m_dataBytes = 0;
  // Why the file cannot be completed; empty while all is well.
  std::string m_failure;
};

}  // namespace mivu::tools
