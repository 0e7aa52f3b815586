// Streams interleaved stereo 16-bit samples into a WAV file.
#ifndef RETRO_RUN_WAV_WRITER_H
#define RETRO_RUN_WAV_WRITER_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace retrorun {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates the file with a header for sample_rate. False, with *error set,
  // when it cannot be created.
  bool Open(const std::string& path, unsigned sample_rate, std::string* error);

  // Appends frames left/right pairs; a failed write is remembered for
  // Close. Ignored while no file is open.
  void Append(const int16_t* samples, size_t frames);

  // Completes the header with the final length and closes the file. False,
  // with *error set, when any write failed.
  bool Close(std::string* error);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  uint64_t data_bytes_ = 0;
  bool failed_ = false;
};

}  // namespace retrorun

#endif
