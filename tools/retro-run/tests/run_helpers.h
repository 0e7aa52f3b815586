// Running the retro-run program and reading what it wrote, for the tests.
#ifndef RETRO_RUN_TESTS_RUN_HELPERS_H
#define RETRO_RUN_TESTS_RUN_HELPERS_H

#include <cstdint>
#include <string>
#include <vector>

namespace retrorun {

// A new empty directory named after the running test, inside a folder of
// this process's own (so two builds' test runs at the same time stay
// apart); removed when the process's tests are done.
std::string MakeTempDirectory(const std::string& name);

// build/lib/<file_name>
std::string LibraryPath(const std::string& file_name);

// build/lib/retro-test-core.so
std::string TestCorePath();

struct RunResult {
  int exit_status = -1;
  std::string out;
  std::string err;
};

// Runs build/bin/retro-run with arguments (no shell quoting needed).
RunResult RunRetroRun(const std::vector<std::string>& arguments);

// Runs retro-run as RunRetroRun does, but as on a full disk: every write to
// a regular file fails ("File too large": a file-size limit of 0). Its
// standard output and error come back together in `err`.
RunResult RunRetroRunOnAFullDisk(const std::vector<std::string>& arguments);

// Writes text to a new file in directory; returns its path.
std::string WriteFile(const std::string& directory, const std::string& name, const std::string& text);

void WriteWholeFile(const std::string& path, const std::string& bytes);

std::string ReadWholeFile(const std::string& path);

// What `file --brief` says about path.
std::string DescribeFile(const std::string& path);

struct DecodedPng {
  bool ok = false;
  unsigned width = 0;
  unsigned height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows packed

  uint32_t Pixel(unsigned x, unsigned y) const;  // 0xRRGGBB
};

// Decodes path with libpng; ok false when it is not a PNG libpng reads.
DecodedPng DecodePng(const std::string& path);

}  // namespace retrorun

#endif
