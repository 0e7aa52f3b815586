/*
 * Exercises the stream through its C interface with small local buffers, so that the end of the
 * buffer is reached within a few calls. Most tests open through one helper that stages and opens
 * in a single step, then check returned counts, the position and the buffer contents. The size
 * record is process-wide and survives from test to test, so the test that reads it closes a stream
 * of its own first.
 */
#include "memory_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Opens a stream over buffer; fails the test when none is made.
memstream_t* OpenOver(uint8_t* buffer, uint64_t size, unsigned writing) {
  memstream_set_buffer(buffer, size);
  memstream_t* stream = memstream_open(writing);
  // This expectation does not stop the test; the null pointer is still returned to the caller.
  EXPECT_NE(stream, nullptr);
  return stream;
}

TEST(MemoryStream, OpenNeedsAStagedNonEmptyBufferEachTime) {
  uint8_t buffer[8] = {};
  // The two stagings fail one condition each: a null buffer with a size, then a real buffer
  // without one.
  memstream_set_buffer(nullptr, 8);
  EXPECT_EQ(memstream_open(1), nullptr);
  memstream_set_buffer(buffer, 0);
  EXPECT_EQ(memstream_open(1), nullptr);

  memstream_t* stream = OpenOver(buffer, sizeof(buffer), 1);
  EXPECT_EQ(memstream_open(1), nullptr) << "the staging is consumed by an open";
  memstream_close(stream);
}

TEST(MemoryStream, WritesAreCutAtTheEndOfTheBuffer) {
  uint8_t buffer[4] = {};
  const char text[] = "0123456789";
  memstream_t* stream = OpenOver(buffer, sizeof(buffer), 1);
  EXPECT_EQ(memstream_write(stream, text, 10), 4u);
  // The position already equals the size, so nothing is left to fill.
  EXPECT_EQ(memstream_write(stream, text, 10), 0u);
  EXPECT_EQ(std::memcmp(buffer, "0123", 4), 0);
  EXPECT_EQ(memstream_write(nullptr, text, 10), 0u);
  memstream_close(stream);
}

TEST(MemoryStream, ReadsAdvanceAndStopAtTheEnd) {
  uint8_t buffer[5] = {'a', 'b', 'c', 'd', 'e'};
  char out[8] = {};
  memstream_t* stream = OpenOver(buffer, sizeof(buffer), 0);
  EXPECT_EQ(memstream_read(stream, out, 3), 3u);
  EXPECT_EQ(memstream_pos(stream), 3u);
  // Two of the five bytes remain, and they land at the start of out, over the earlier "ab".
  EXPECT_EQ(memstream_read(stream, out, 8), 2u);
  EXPECT_EQ(std::memcmp(out, "de", 2), 0);
  EXPECT_EQ(memstream_read(stream, out, 8), 0u);
  EXPECT_EQ(stream->max_ptr, 5u);
  memstream_close(stream);
}

TEST(MemoryStream, SeekFromTheEndUsesTheHighWaterMarkOnlyWhenWriting) {
  // Far larger than the three bytes written, so that the two meanings of the end, 3 and 64000,
  // cannot be confused.
  std::array<uint8_t, 64000> buffer{};
  memstream_t* writer = OpenOver(buffer.data(), buffer.size(), 1);
  memstream_write(writer, "abc", 3);
  memstream_rewind(writer);
  EXPECT_EQ(memstream_pos(writer), 0u);
  EXPECT_EQ(memstream_seek(writer, 0, 2), 0);
  EXPECT_EQ(memstream_get_ptr(writer), 3u);
  memstream_close(writer);

  memstream_t* reader = OpenOver(buffer.data(), buffer.size(), 0);
  EXPECT_EQ(memstream_seek(reader, 0, 2), 0);
  EXPECT_EQ(memstream_pos(reader), 64000u);
  memstream_close(reader);
}

// One row: seek to start, then apply offset and whence, and expect the result and the final
// position. A refused seek must leave the position at start.
struct SeekCase {
  int64_t start;
  int64_t offset;
  int whence;
  int result;
  uint64_t position;
};

TEST(MemoryStream, SeekRangeTable) {
  const SeekCase cases[] = {
      {0, 16, 0, 0, 16},   // to the size itself
      {0, 17, 0, -1, 0},   // one past the size
      {4, -5, 1, -1, 4},   // before the start
      {4, -4, 1, 0, 0},    // back to the start
      {4, 3, 1, 0, 7},     // forwards
      {4, 0, 3, -1, 4},    // unknown whence
      {4, -16, 2, 0, 0},   // from the end of a reading stream
      {4, 1, 2, -1, 4},    // past the end
  };
  uint8_t buffer[16] = {};
  for (const SeekCase& c : cases) {
    // A new stream for each row keeps one row's position from affecting the next. It is a reading
    // stream, so whence 2 counts from 16 even though nothing was transferred.
    memstream_t* stream = OpenOver(buffer, sizeof(buffer), 0);
    ASSERT_EQ(memstream_seek(stream, c.start, 0), 0);
    EXPECT_EQ(memstream_seek(stream, c.offset, c.whence), c.result) << c.offset << " whence " << c.whence;
    EXPECT_EQ(memstream_pos(stream), c.position) << c.offset << " whence " << c.whence;
    memstream_close(stream);
  }
}

TEST(MemoryStream, GetcAndPutcStopAtTheEnd) {
  uint8_t buffer[2] = {0xff, 0};
  memstream_t* stream = OpenOver(buffer, sizeof(buffer), 1);
  // A byte of 0xff must come back as 255 and stay distinct from the -1 that marks the end.
  EXPECT_EQ(memstream_getc(stream), 0xff);
  memstream_putc(stream, 'x');
  EXPECT_EQ(buffer[1], 'x');
  EXPECT_EQ(memstream_getc(stream), -1);
  EXPECT_EQ(memstream_pos(stream), 2u);
  // There is no return value to show the refusal, so the unchanged position is the evidence.
  memstream_putc(stream, 'y');
  EXPECT_EQ(memstream_pos(stream), 2u);
  char line[4];
  EXPECT_EQ(memstream_gets(stream, line, sizeof(line)), nullptr);
  memstream_close(stream);
}

TEST(MemoryStream, CloseRecordsTheLastSize) {
  uint8_t buffer[32] = {};
  memstream_t* writer = OpenOver(buffer, sizeof(buffer), 1);
  memstream_write(writer, "12345", 5);
  memstream_rewind(writer);
  // Overwriting the first byte moves the position to 1 but leaves the high-water mark at 5, which
  // is what the close must record.
  memstream_write(writer, "1", 1);
  memstream_close(writer);
  EXPECT_EQ(memstream_get_last_size(), 5u) << "a writing stream records its high-water mark";

  memstream_t* reader = OpenOver(buffer, sizeof(buffer), 0);
  memstream_close(reader);
  EXPECT_EQ(memstream_get_last_size(), 32u) << "a reading stream records its size";
  // Closing a null stream must not overwrite the record left by the reader.
  memstream_close(nullptr);
  EXPECT_EQ(memstream_get_last_size(), 32u);
}

}  // namespace
