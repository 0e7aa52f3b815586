/*
 * Starts the built retro-run through the shell, collects its exit status and output, and reads
 * back the files it wrote. Everything goes into one temporary root for the process, with a folder
 * for each test below it, and a googletest environment removes the root at the end. RunRetroRun
 * sends the output to files there, while the full-disk variant reads it through a pipe. The PNG,
 * WAV and text checks of the tests build on the file readers at the end.
 */
#include "run_helpers.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestFiles.h"
#include "TestPaths.h"

namespace retrorun {
namespace {

std::string BuildDirectory() { return ::mivu::test_paths::BuildDir(); }

// Inside single quotes the shell leaves everything alone except the quote itself, which is closed,
// escaped and opened again: it's becomes 'it'\''s'. An empty text becomes '' and so still reaches
// the program as an argument.
std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// This process's own folder for its tests' folders, made on first use under
// a name nobody knows in advance.
const std::filesystem::path& TestRoot() {
  static const std::filesystem::path root = ::mivu::test_files::MakeTempFolder("retro-run-tests");
  // With an empty root the paths built from it would be relative, and the remove_all calls would
  // work in the current folder, so the process stops instead.
  if (root.empty()) std::abort();
  return root;
}

// Removes the folders this process made once its tests are done.
class RemoveTempDirectories : public testing::Environment {
 public:
  // The error code overload keeps a folder that cannot be removed from throwing after the tests
  // are done.
  void TearDown() override {
    std::error_code error;
    std::filesystem::remove_all(TestRoot(), error);
  }
};

// Registered while globals are set up, before the tests run. Googletest owns and deletes the
// object.
[[maybe_unused]] testing::Environment* const remove_temp_directories =
    testing::AddGlobalTestEnvironment(new RemoveTempDirectories);

}  // namespace

// Must be called from a running test, as there is no current test to name the folder after
// otherwise. A second call with the same name in one test empties the folder first.
std::string MakeTempDirectory(const std::string& name) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string test_name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : test_name) {
    // Parameterized tests have a slash in their names, which would make nested folders.
    if (c == '/') c = '_';
  }
  const std::filesystem::path path = TestRoot() / test_name / name;
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path.string();
}

std::string LibraryPath(const std::string& file_name) { return BuildDirectory() + "/lib/" + file_name; }

std::string TestCorePath() { return LibraryPath("retro-test-core.so"); }

RunResult RunRetroRun(const std::vector<std::string>& arguments) {
  // Each run clears this folder, so earlier output survives only in the returned RunResult. Tests
  // must not use the name "run-output" for folders of their own.
  const std::string directory = MakeTempDirectory("run-output");
  std::string command = ShellQuote(BuildDirectory() + "/bin/retro-run");
  for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
  command += " >" + ShellQuote(directory + "/out") + " 2>" + ShellQuote(directory + "/err");
  RunResult result;
  const int status = std::system(command.c_str());
  // Stays -1 when the shell did not exit normally, a value that matches none of the statuses the
  // tests expect.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadWholeFile(directory + "/out");
  result.err = ReadWholeFile(directory + "/err");
  return result;
}

// Ignoring XFSZ, which exec passes on, makes a write over the limit fail with an error where the
// signal would otherwise kill the program.
RunResult RunRetroRunOnAFullDisk(const std::vector<std::string>& arguments) {
  // The limit binds only the program; what it says reaches this process
  // through a pipe, which no file-size limit touches.
  std::string command = "(trap '' XFSZ; ulimit -f 0; exec " + ShellQuote(BuildDirectory() + "/bin/retro-run");
  for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
  command += ") 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) result.err.append(buffer, count);
  // Called after the pipe is read to its end, so the program is not cut off while it is still
  // writing.
  const int status = pclose(pipe);
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string WriteFile(const std::string& directory, const std::string& name, const std::string& text) {
  const std::string path = directory + "/" + name;
  WriteWholeFile(path, text);
  return path;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened gives an empty string and no error.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string DescribeFile(const std::string& path) {
  std::string description;
  FILE* pipe = popen(("file --brief " + ShellQuote(path)).c_str(), "r");
  if (!pipe) return description;
  char buffer[256];
  while (std::fgets(buffer, sizeof(buffer), pipe)) description += buffer;
  pclose(pipe);
  return description;
}

uint32_t DecodedPng::Pixel(unsigned x, unsigned y) const {
  // Three bytes a pixel without row padding: (159, 119) in a picture 160 wide is at (119 * 160 +
  // 159) * 3 = 57597. Widening y first keeps the product out of 32-bit arithmetic. x and y must
  // lie inside the picture.
  const size_t at = (size_t{y} * width + x) * 3;
  return uint32_t{rgb[at]} << 16 | uint32_t{rgb[at + 1]} << 8 | rgb[at + 2];
}

DecodedPng DecodePng(const std::string& path) {
  DecodedPng decoded;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return decoded;
  // Set between the two reading steps, because both the buffer size and the conversion follow from
  // the format.
  image.format = PNG_FORMAT_RGB;
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return decoded;
  }
  // Set only after the whole picture is read. On failure ok stays false and the size 0, even if
  // rgb has already been given its length.
  decoded.ok = true;
  decoded.width = image.width;
  decoded.height = image.height;
  return decoded;
}

}  // namespace retrorun
