// WAV files written whole into a file, and streamed into a FIFO that
// something reads, where the header cannot be completed afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "ToolFileTest.h"
#include "WavWriter.h"

namespace {

using mivu::tools::testing::ToolFileTest;

class WavWriterTest : public ToolFileTest {};

uint32_t LittleEndianAt(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

// 100000 frames: more than a FIFO holds, so the reader drains it while the
// writer goes on.
constexpr size_t kFrames = 100000;

bool WriteFrames(const std::string& path, std::string& error) {
  const std::vector<int16_t> samples(kFrames * 2, 1234);
  mivu::tools::WavWriter wav;
  return wav.Open(path, 48000, error) && wav.Append(samples.data(), kFrames) && wav.Close(error);
}

TEST_F(WavWriterTest, AFileGetsItsSizesAndAFifoSizesMarkedUnknown) {
  const std::string file = folder_ + "/out.wav";
  std::string error;
  ASSERT_TRUE(WriteFrames(file, error)) << error;
  const std::string written = ReadText(file);
  ASSERT_EQ(written.size(), 44 + kFrames * 4);
  EXPECT_EQ(LittleEndianAt(written, 4), 36 + kFrames * 4);
  EXPECT_EQ(LittleEndianAt(written, 40), kFrames * 4);

  const std::string fifo = folder_ + "/stream.wav";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Open before the writer, which refuses a FIFO that nothing reads.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::string streamed;
  std::thread reading;
  mivu::tools::WavWriter wav;
  ASSERT_TRUE(wav.Open(fifo, 48000, error)) << error;
  fcntl(reader, F_SETFL, 0);
  reading = std::thread([&] {
    char buffer[65536];
    for (ssize_t count; (count = read(reader, buffer, sizeof(buffer))) > 0;) streamed.append(buffer, count);
  });
  const std::vector<int16_t> samples(kFrames * 2, 1234);
  EXPECT_TRUE(wav.Append(samples.data(), kFrames));
  EXPECT_TRUE(wav.Close(error)) << error;
  reading.join();
  close(reader);
  ASSERT_EQ(streamed.size(), 44 + kFrames * 4) << "the sound arrives whole";
  EXPECT_EQ(LittleEndianAt(streamed, 4), 0xFFFFFFFFu);
  EXPECT_EQ(LittleEndianAt(streamed, 40), 0xFFFFFFFFu);
  EXPECT_EQ(streamed.substr(44), written.substr(44));
}

}  // namespace
