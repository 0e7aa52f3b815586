// Character, line, printf and scanf operations over real files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "files/file_stream.h"
#include "temp_dir.h"
#include "variant.h"

namespace {

// Each test runs on the built-in files. A test that uses OpenWith leaves its handle in stream_ and
// TearDown closes it, so a test that closes the handle itself must set stream_ back to null first.
class FileStreamText : public ::testing::Test {
 protected:
  void SetUp() override { filestream_vfs_init(nullptr); }
  void TearDown() override {
    // Null when the test opened its own stream, closed it already, or failed to open one.
    if (stream_ != nullptr) {
      EXPECT_EQ(filestream_close(stream_), 0);
    }
  }

  file_stream* OpenWith(const std::string& content) {
    dir_.Write("text", content);
    // The handle is kept in stream_ for Rest and TearDown; a second call without closing first
    // would lose the earlier handle.
    stream_ = filestream_open(dir_.File("text").c_str(), RETRO_VFS_FILE_ACCESS_READ, 0);
    EXPECT_NE(stream_, nullptr);
    return stream_;
  }

  std::string Rest() {
    std::string rest;
    // The result stays an int until it is tested, so that the negative end marker is not taken for
    // a character. The loop uses up the stream.
    for (int c = filestream_getc(stream_); c >= 0; c = filestream_getc(stream_)) rest += static_cast<char>(c);
    return rest;
  }

  TempDir dir_;
  file_stream* stream_ = nullptr;
};

TEST_F(FileStreamText, Gets) {
  file_stream* stream = OpenWith("ab\ncdefg");
  char buffer[8];
  // Size 1 has room for the terminator alone: the call succeeds with an empty string and consumes
  // nothing, so the next call still reads "ab\n".
  EXPECT_EQ(filestream_gets(stream, buffer, 1), buffer);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(filestream_gets(stream, buffer, sizeof buffer), buffer);
  EXPECT_STREQ(buffer, "ab\n");
  // Size 4 means three characters and the terminator, so "cdefg" is split into "cde" here and "fg"
  // in the next call.
  EXPECT_EQ(filestream_gets(stream, buffer, 4), buffer);
  EXPECT_STREQ(buffer, "cde");
  EXPECT_EQ(filestream_gets(stream, buffer, sizeof buffer), buffer);
  EXPECT_STREQ(buffer, "fg");
  // The last read ran into the end of the input; the variants report that as -1 (current) or 1
  // (legacy).
  EXPECT_EQ(filestream_eof(stream), ForVariant(-1, 1));
  EXPECT_EQ(filestream_gets(stream, buffer, sizeof buffer), nullptr);
  EXPECT_EQ(filestream_gets(stream, buffer, 0), nullptr);
}

TEST_F(FileStreamText, GetlineGrowsAndEndsWithAnEmptyLine) {
  const std::string long_line(100, 'x');
  file_stream* stream = OpenWith("short\n" + long_line + "\nlast");
  // The fourth call comes after all input is used and still gets an allocated empty string, not
  // null, so a caller can't detect the end by a null line. The 100-character line makes the result
  // outgrow a short buffer.
  const std::string expected[] = {"short", long_line, "last", ""};
  for (const std::string& line : expected) {
    char* got = filestream_getline(stream);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got, line);
    free(got);
  }
}

TEST_F(FileStreamText, PrintfWritesAndCutsAt8191) {
  file_stream* stream = filestream_open(dir_.File("out").c_str(), RETRO_VFS_FILE_ACCESS_WRITE, 0);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(filestream_printf(stream, "%d-%s\n", 42, "x"), 5);
  EXPECT_EQ(filestream_printf(stream, "%s", ""), 0);
  // Of 9000 characters 8191 are written and counted; the 'z' put next lands directly behind them
  // in the file.
  EXPECT_EQ(filestream_printf(stream, "%s", std::string(9000, 'y').c_str()), 8191);
  EXPECT_EQ(filestream_putc(stream, 'z'), 'z');
  // Closing comes before Read so that buffered output has reached the file. This stream was never
  // put in stream_, so TearDown leaves it alone.
  EXPECT_EQ(filestream_close(stream), 0);
  EXPECT_EQ(dir_.Read("out"), "42-x\n" + std::string(8191, 'y') + "z");
}

TEST_F(FileStreamText, ScanfLeavesTheStreamBehindWhatItConsumed) {
  file_stream* stream = OpenWith("12 34x");
  int first = 0;
  int second = 0;
  EXPECT_EQ(filestream_scanf(stream, "%d %d", &first, &second), 2);
  EXPECT_EQ(first, 12);
  EXPECT_EQ(second, 34);
  // The second %d stops at 'x', which must still be unread: the position is after "34", however
  // far scanf read ahead.
  EXPECT_EQ(filestream_eof(stream), 0);
  EXPECT_EQ(Rest(), "x");
}

TEST_F(FileStreamText, ScanfDirectives) {
  struct Case {
    const char* content;
    const char* format;
    int count;
    const char* word;  // what %3s or %[ stored
    const char* rest;
  };
  // Matched plain text is consumed: "key=%5[^;]" passes "key=", stores "value" and leaves ";". A
  // ']' directly after '[' belongs to the set, so "%3[]ab]" takes "ab]" from "ab]c". A suppressed
  // conversion adds to the count although it stores nothing.
  const Case cases[] = {
      {"abcdefgh", "%3s", 1, "abc", "defgh"},
      {"key=value;", "key=%5[^;]", 1, "value", ";"},
      {"ab]c", "%3[]ab]", 1, "ab]", "c"},
      {"abcdef", "%s", 0, "", "abcdef"},      // no width: never filled
      {"abcdef", "%[a-z]", 0, "", "abcdef"},  // no width: never filled
      {"abc", "%*s", 1, "", ""},              // suppressed needs no width
      {"abc", "x%3s", 0, "", "abc"},          // mismatch of a plain character
      {"abc", "%3q", 0, "", "abc"},           // unknown conversion
      {"a%b", "a%%%1s", 1, "b", ""},
  };
  for (const Case& c : cases) {
    file_stream* stream = OpenWith(c.content);
    // Emptied for each case so that a conversion that stores nothing shows as "". The widest case
    // stores five characters and a terminator.
    char word[8] = "";
    EXPECT_EQ(filestream_scanf(stream, c.format, word), c.count) << c.format;
    EXPECT_STREQ(word, c.word) << c.format;
    EXPECT_EQ(Rest(), c.rest) << c.format;
    EXPECT_EQ(filestream_close(stream), 0);
    // Keeps TearDown from closing the last case's stream a second time.
    stream_ = nullptr;
  }
}

TEST_F(FileStreamText, ScanfRefusesADirectiveLongerThanItsBuffer) {
  file_stream* stream = OpenWith("aaaa");
  const std::string format = "%3[" + std::string(70, 'a') + "]";
  char word[8] = "";
  // The set alone has 70 characters. The refusal gives a count of 0, stores nothing and leaves the
  // input unread.
  EXPECT_EQ(filestream_scanf(stream, format.c_str(), word), 0);
  EXPECT_STREQ(word, "");
  EXPECT_EQ(Rest(), "aaaa");
}

TEST_F(FileStreamText, ScanfAtTheEnd) {
  file_stream* stream = OpenWith("7");
  int value = 0;
  int missing = 0;
  // Values stored before the input ran out are counted.
  EXPECT_EQ(filestream_scanf(stream, "%d %d", &value, &missing), 1);
  EXPECT_EQ(value, 7);
  // With no input left before the first conversion the result is -1, whereas a mismatch gives 0.
  EXPECT_EQ(filestream_scanf(stream, "%d", &value), -1);
  EXPECT_EQ(filestream_eof(stream), ForVariant(-1, 1));
}

}  // namespace
