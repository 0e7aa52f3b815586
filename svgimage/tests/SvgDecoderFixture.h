#pragma once

// svgimage.so loaded by the test host, with one image-decoder instance and
// the host's calls on it; and small helpers for files and PNG pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mivuhost/Host.h"
#include "mivuhost/ImageDecoderClient.h"
#include "mivuhost/LoadedAddon.h"

namespace svgimage_test {

// <build>/lib of the build under test: the add-on files and the worker.
std::string LibraryFolder();
// <build>/lib/<name>.so of the build under test.
std::string LibraryPath(const std::string& name);
// <build>/bin/<name>.
std::string ProgramPath(const std::string& name);

// What a shell command wrote to its standard output, and its exit status:
// -1 when it could not start or did not exit (a signal ended it).
struct CommandRun {
  int exitCode = -1;
  std::string output;
};
CommandRun RunCommand(const std::string& command);

// A fresh folder that is removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& Path() const { return m_path; }
  // Writes `bytes` to a file in the folder and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path m_path;
};

// Straight RGBA pixels of a PNG file, rows width x 4 apart.
struct RgbaPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> pixels;
};
bool ReadPng(const std::string& path, RgbaPicture& picture);

class SvgDecoderTest : public ::testing::Test {
 protected:
  SvgDecoderTest();

  mivu::host::ImageDecoderClient& Client() { return *m_client; }
  mivu::host::Host& GetHost() { return m_host; }
  mivu::host::LoadedAddon& Addon() { return *m_addon; }

  // Loads an SVG text with a wished size; the reported size comes back.
  bool Load(const std::string& svg, uint32_t& width, uint32_t& height);
  // Loads `svg` and decodes it at width x height, pitch width x 4.
  bool LoadAndDecode(const std::string& svg, uint32_t width, uint32_t height, ADDON_IMG_FMT format,
                     mivu::host::DecodedImage& image);
  // Every log line's text, in order.
  std::vector<std::string> LogTexts();

 private:
  mivu::host::Host m_host;
  std::unique_ptr<mivu::host::LoadedAddon> m_addon;
  std::unique_ptr<mivu::host::AddonInstance> m_instance;
  std::unique_ptr<mivu::host::ImageDecoderClient> m_client;
};

// An SVG document with the given root attributes and content.
std::string Svg(const std::string& rootAttributes, const std::string& content = "");

// `bytes` in base64, as data: URLs hold them.
std::string Base64(const std::string& bytes);

// A 2x2 picture, red at half opacity.
extern const std::string kHalfRed;

}  // namespace svgimage_test
