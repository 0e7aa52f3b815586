/*
 * Gives the tests a loaded add-on with one decoder instance, and helpers that run commands, keep
 * temporary files, read PNGs and build SVG text. The fixture's constructor goes from add-on to
 * instance to client, each needing the one before, and Load and Decode then go through that
 * client.
 */
#include "SvgDecoderFixture.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "TestPaths.h"

namespace svgimage_test {

using ::mivu::test_paths::BuildDir;

std::string LibraryFolder() { return BuildDir() + "/lib"; }

std::string LibraryPath(const std::string& name) { return LibraryFolder() + "/" + name + ".so"; }

std::string ProgramPath(const std::string& name) { return BuildDir() + "/bin/" + name; }

// The command goes through the shell and only its standard output is collected; a caller that
// wants the error output adds 2>&1.
CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  char buffer[4096];
  // Read to the end before pclose, since a command with more output than the pipe holds would
  // otherwise wait for a reader.
  for (size_t count; (count = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) {
    run.output.append(buffer, count);
  }
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "svgimage-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X in place, so it needs the string's own writable
  // buffer.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  m_path = pattern;
}

TempFolder::~TempFolder() {
  // The overload with an error code does not throw for a file it cannot remove, as a destructor
  // must not.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = (m_path / name).string();
  // The unnamed stream is closed at the end of this statement, so the bytes are in the file before
  // its path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

bool ReadPng(const std::string& path, RgbaPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    return false;
  }
  // Set before the size is computed and the pixels are read: libpng converts to this format, and
  // PNG_IMAGE_SIZE depends on it.
  image.format = PNG_FORMAT_RGBA;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels.assign(PNG_IMAGE_SIZE(image), 0);
  // A row stride of 0 means rows packed without gaps. On failure here the picture already has its
  // size and zeroed pixels, so callers must heed the result.
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

SvgDecoderTest::SvgDecoderTest() {
  std::string error;
  m_addon = mivu::host::LoadedAddon::Load(LibraryPath("svgimage"), m_host, error);
  if (!m_addon) {
    // ASSERT macros return from the function with an expression, which a constructor cannot do, so
    // the failure is added by hand.
    ADD_FAILURE() << error;
    return;
  }
  EXPECT_EQ(m_addon->Create(), ADDON_STATUS_SUCCESS);
  ADDON_STATUS status = ADDON_STATUS_FAILED;
  m_instance = m_addon->CreateInstance(ADDON_INSTANCE_IMAGEDECODER, "svg-1", status);
  if (!m_instance) {
    ADD_FAILURE() << "no image-decoder instance, status " << status;
    return;
  }
  m_client = std::make_unique<mivu::host::ImageDecoderClient>(*m_instance, m_host);
}

bool SvgDecoderTest::Load(const std::string& svg, uint32_t& width, uint32_t& height) {
  return m_client->LoadImageFromMemory(std::vector<uint8_t>(svg.begin(), svg.end()), width, height);
}

bool SvgDecoderTest::LoadAndDecode(const std::string& svg, uint32_t width, uint32_t height, ADDON_IMG_FMT format,
                                   mivu::host::DecodedImage& image) {
  uint32_t reportedWidth = 0;
  uint32_t reportedHeight = 0;
  // The size to decode at is the caller's and need not be the reported one; a failed load skips
  // the decode.
  return Load(svg, reportedWidth, reportedHeight) && m_client->Decode(width, height, format, image);
}

std::vector<std::string> SvgDecoderTest::LogTexts() {
  std::vector<std::string> texts;
  for (const auto& line : m_host.Log().Lines()) {
    texts.push_back(line.text);
  }
  return texts;
}

std::string Svg(const std::string& rootAttributes, const std::string& content) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )" +
         rootAttributes + ">" + content + "</svg>";
}

std::string Base64(const std::string& bytes) {
  static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The casts keep a byte of 0x80 or more from being sign-extended into the higher bits.
    uint32_t bits = static_cast<uint8_t>(bytes[i]) << 16;
    bits |= i + 1 < bytes.size() ? static_cast<uint8_t>(bytes[i + 1]) << 8 : 0;
    bits |= i + 2 < bytes.size() ? static_cast<uint8_t>(bytes[i + 2]) : 0;
    for (size_t digit = 0; digit < 4; ++digit) {
      // One byte left over gives two digits and two '=', two bytes give three and one: "M" becomes
      // "TQ==".
      out += i + digit <= bytes.size() ? kDigits[(bits >> (18 - 6 * digit)) & 63] : '=';
    }
  }
  return out;
}

const std::string kHalfRed =
    Svg(R"(width="2" height="2")", R"(<rect width="2" height="2" fill="#ff0000" fill-opacity="0.5"/>)");

}  // namespace svgimage_test
