// mivu-host svg FILE.svg OUT.png [--size WxH] [--format argb|rgba]
// [--addon SVGIMAGE.so]: runs the svgimage add-on's file test on the file,
// loads its bytes (asking for WxH, a side of 0 unbounded, or for the
// picture's own size), decodes the picture at the size the add-on reports and
// writes it as a PNG. OUT.png must be none of the files the job reads.

#include <mivu/tools/ControlEscapes.h>
#include <mivu/tools/ShownLocation.h>

#include <cstdint>
#include <filesystem>
#include <ostream>

#include "JobRunner.h"
#include "PngFile.h"
#include "RegularFile.h"
#include "SameFile.h"
#include "WholeNumber.h"
#include "mivuhost/HostOptions.h"
#include "mivuhost/ImageDecoderClient.h"
#include "mivuhost/Job.h"

namespace mivu::host {
namespace {

struct SvgJobWords {
  std::string addonPath;
  uint32_t wantedWidth = 0;
  uint32_t wantedHeight = 0;
  ADDON_IMG_FMT format = ADDON_IMG_FMT_A8R8G8B8;
  std::vector<std::string> hostWords;
};

bool ParseSide(std::string_view text, uint32_t& side) {
  return ParseWholeNumber(text, side) && side <= 65535;
}

// "WxH", each side 0 to 65535 (0x0: no wish).
bool ParseSize(const std::string& text, SvgJobWords& words) {
  const size_t cross = text.find('x');
  if (cross == std::string::npos) {
    return false;
  }
  const std::string_view view(text);
  return ParseSide(view.substr(0, cross), words.wantedWidth) && ParseSide(view.substr(cross + 1), words.wantedHeight);
}

// The add-on beside this program: <bin>/../lib/svgimage.so.
std::string DefaultAddonPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path().parent_path() / "lib" / "svgimage.so").string();
}

bool ApplyOption(const std::string& name, const std::string& value, SvgJobWords& words, std::string& error) {
  if (name == "--addon") {
    words.addonPath = value;
  } else if (name == "--size") {
    if (!ParseSize(value, words)) {
      error = "--size wants WxH with sides from 0 to 65535, not " + value;
      return false;
    }
  } else if (value == "argb" || value == "rgba") {
    words.format = value == "argb" ? ADDON_IMG_FMT_A8R8G8B8 : ADDON_IMG_FMT_RGBA8;
  } else {
    error = "--format wants argb or rgba, not " + value;
    return false;
  }
  return true;
}

bool SplitWords(const std::vector<std::string>& all, SvgJobWords& words, std::string& error) {
  words.addonPath = DefaultAddonPath();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] != "--addon" && all[i] != "--size" && all[i] != "--format") {
      words.hostWords.push_back(all[i]);
      continue;
    }
    if (i + 1 >= all.size()) {
      error = "option " + all[i] + " needs a value";
      return false;
    }
    if (!ApplyOption(all[i], all[i + 1], words, error)) {
      return false;
    }
    ++i;
  }
  return true;
}

// The size to ask the add-on for. An add-on shrinks a picture into the
// wished size only when both sides are wished, so a side of 0 beside a
// wished one is asked as the largest there is.
void WishedSize(const SvgJobWords& words, uint32_t& width, uint32_t& height) {
  const bool either = words.wantedWidth != 0 || words.wantedHeight != 0;
  width = words.wantedWidth == 0 && either ? UINT32_MAX : words.wantedWidth;
  height = words.wantedHeight == 0 && either ? UINT32_MAX : words.wantedHeight;
}

// The largest SVG file the job reads.
constexpr uint64_t kLargestSvg = 64 << 20;

// Read, file test, load, decode and PNG; 0 when the PNG was written.
int DecodeToPng(ImageDecoderClient& client, const SvgJobWords& words, const std::string& svgPath,
                const std::string& pngPath, const JobArguments& arguments) {
  const std::string shownSvg = mivu::tools::ShownLocation(svgPath);
  std::string text;
  std::string error;
  if (!mivu::tools::ReadRegularFile(svgPath, kLargestSvg, text, error)) {
    arguments.err << "mivu-host: cannot read " << shownSvg << ": " << error << "\n";
    return 1;
  }
  if (!client.SupportsFile(svgPath)) {
    arguments.err << "mivu-host: " << shownSvg << " is not an SVG file (file test failed)\n";
    return 1;
  }
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  uint32_t width = 0;
  uint32_t height = 0;
  WishedSize(words, width, height);
  if (!client.LoadImageFromMemory(bytes, width, height)) {
    arguments.err << "mivu-host: the add-on could not load " << shownSvg << "\n";
    return 1;
  }
  arguments.out << shownSvg << ": " << bytes.size() << " bytes, asked " << words.wantedWidth << "x"
                << words.wantedHeight << ", reported " << width << "x" << height << "\n";
  DecodedImage image;
  if (!client.Decode(width, height, words.format, image)) {
    arguments.err << "mivu-host: the add-on could not decode " << shownSvg << " at " << width << "x" << height << "\n";
    return 1;
  }
  if (!WritePngFile(pngPath, image, error)) {
    arguments.err << "mivu-host: " << mivu::tools::EscapeControlCharacters(error) << "\n";
    return 1;
  }
  arguments.out << "decoded " << width << "x" << height << " as "
                << (words.format == ADDON_IMG_FMT_RGBA8 ? "rgba" : "argb") << ", written "
                << mivu::tools::ShownLocation(pngPath) << "\n";
  return 0;
}

}  // namespace

int RunSvgJob(const JobArguments& arguments) {
  SvgJobWords words;
  std::string error;
  if (!SplitWords(arguments.words, words, error)) {
    return UsageError(arguments, error);
  }
  const OneInstance target{words.addonPath, ADDON_INSTANCE_IMAGEDECODER, "svg-1", "an image-decoder"};
  return RunOnOneInstance(target, words.hostWords, {"svg", 2, "FILE.svg OUT.png"}, arguments,
                          [&](AddonInstance& instance, Host& host, const HostOptions& options) {
    // No file the job reads is replaced by the picture, by any name.
    const std::string input = mivu::tools::ReplacedInput(
        options.positional[1], {options.positional[0], words.addonPath, options.settingsFile, options.stringsFile});
    if (!input.empty()) {
      return UsageError(arguments, "the PNG file " + mivu::tools::ShownLocation(options.positional[1]) +
                                       " would replace " + mivu::tools::ShownLocation(input) + ", which the job reads");
    }
    ImageDecoderClient client(instance, host);
    return DecodeToPng(client, words, options.positional[0], options.positional[1], arguments);
  });
}

}  // namespace mivu::host
