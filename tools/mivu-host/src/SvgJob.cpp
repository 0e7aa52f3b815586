// mivu-host svg FILE.svg OUT.png [FILE.svg OUT.png ...] [--size WxH]
// [--format argb|rgba] [--threads N] [--addon SVGIMAGE.so]: for each pair,
// in order, runs the svgimage add-on's file test on the file, loads its
// bytes (asking for WxH, a side of 0 unbounded, or for the picture's own
// size), decodes the picture at the size the add-on reports and writes it as
// a PNG; all in one process, as a host browsing a folder does, one pair at a
// time or N at a time (each thread with an instance of its own). Exit 1 when
// any pair failed. No OUT.png may be one of the files the job reads, nor
// the OUT.png of another pair.

#include <mivu/tools/ControlEscapes.h>
#include <mivu/tools/ShownLocation.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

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

// Threads the job runs at most.
constexpr uint32_t kMostThreads = 64;

struct SvgJobWords {
  std::string addonPath;
  uint32_t wantedWidth = 0;
  uint32_t wantedHeight = 0;
  ADDON_IMG_FMT format = ADDON_IMG_FMT_A8R8G8B8;
  uint32_t threads = 1;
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
  } else if (name == "--threads") {
    if (!ParseWholeNumber(value, words.threads) || words.threads < 1 || words.threads > kMostThreads) {
      error = "--threads wants a number from 1 to " + std::to_string(kMostThreads) + ", not " + value;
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
    if (all[i] != "--addon" && all[i] != "--size" && all[i] != "--format" && all[i] != "--threads") {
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

// The job's other words come in pairs.
std::string PairsFit(const std::vector<std::string>& positional) {
  if (!positional.empty() && positional.size() % 2 == 0) {
    return {};
  }
  return WordCountError("svg", "pairs of FILE.svg OUT.png", positional.size());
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

// What became of one pair.
struct PairOutcome {
  enum class Step { kRead, kFileTest, kLoad, kDecode, kWrite, kWritten };
  // The step that failed, or kWritten.
  Step step = Step::kRead;
  // Why reading or writing failed.
  std::string error;
  size_t bytes = 0;
  uint32_t width = 0;
  uint32_t height = 0;
};

// Read, file test, load, decode and PNG.
PairOutcome DecodeToPng(ImageDecoderClient& client, const SvgJobWords& words, const std::string& svgPath,
                        const std::string& pngPath) {
  using Step = PairOutcome::Step;
  PairOutcome outcome;
  std::string text;
  if (!mivu::tools::ReadRegularFile(svgPath, kLargestSvg, text, outcome.error)) {
    return outcome;
  }
  outcome.step = Step::kFileTest;
  if (!client.SupportsFile(svgPath)) {
    return outcome;
  }
  outcome.step = Step::kLoad;
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  outcome.bytes = bytes.size();
  WishedSize(words, outcome.width, outcome.height);
  if (!client.LoadImageFromMemory(bytes, outcome.width, outcome.height)) {
    return outcome;
  }
  outcome.step = Step::kDecode;
  DecodedImage image;
  if (!client.Decode(outcome.width, outcome.height, words.format, image)) {
    return outcome;
  }
  outcome.step = Step::kWrite;
  if (!WritePngFile(pngPath, image, outcome.error)) {
    return outcome;
  }
  outcome.step = Step::kWritten;
  return outcome;
}

// Every line the job prints about a pair, naming its files; 0 when the PNG
// was written, else 1.
int ReportPair(const std::string& svgPath, const std::string& pngPath, const PairOutcome& outcome,
               const SvgJobWords& words, const JobArguments& arguments) {
  using Step = PairOutcome::Step;
  const std::string shownSvg = mivu::tools::ShownPath(svgPath);
  if (outcome.step > Step::kLoad) {
    arguments.out << shownSvg << ": " << outcome.bytes << " bytes, asked " << words.wantedWidth << "x"
                  << words.wantedHeight << ", reported " << outcome.width << "x" << outcome.height << "\n";
  }
  switch (outcome.step) {
    case Step::kRead:
      arguments.err << "mivu-host: cannot read " << shownSvg << ": "
                    << mivu::tools::EscapeControlCharacters(outcome.error) << "\n";
      return 1;
    case Step::kFileTest:
      arguments.err << "mivu-host: " << shownSvg << " is not an SVG file (file test failed)\n";
      return 1;
    case Step::kLoad:
      arguments.err << "mivu-host: the add-on could not load " << shownSvg << "\n";
      return 1;
    case Step::kDecode:
      arguments.err << "mivu-host: the add-on could not decode " << shownSvg << " at " << outcome.width << "x"
                    << outcome.height << "\n";
      return 1;
    case Step::kWrite:
      arguments.err << "mivu-host: " << mivu::tools::EscapeControlCharacters(outcome.error) << "\n";
      return 1;
    case Step::kWritten:
      break;
  }
  arguments.out << "decoded " << outcome.width << "x" << outcome.height << " as "
                << (words.format == ADDON_IMG_FMT_RGBA8 ? "rgba" : "argb") << ", written "
                << mivu::tools::ShownPath(pngPath) << "\n";
  return 0;
}

// The pairs' outcomes, filled by the decoding threads as each ends.
class Outcomes {
 public:
  explicit Outcomes(size_t count) : m_outcomes(count) {}

  void Set(size_t pair, PairOutcome outcome) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outcomes[pair] = std::move(outcome);
    m_changed.notify_all();
  }
  PairOutcome WaitFor(size_t pair) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_outcomes[pair].has_value(); });
    return *m_outcomes[pair];
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  // Each pair's outcome once it has ended.
  std::vector<std::optional<PairOutcome>> m_outcomes;
};

// Decodes the pairs, each thread taking the next pair not taken, and
// reports each in order as soon as it and those before it have ended.
int DecodePairs(const std::vector<std::unique_ptr<AddonInstance>>& instances, Host& host,
                const std::vector<std::string>& files, const SvgJobWords& words, const JobArguments& arguments) {
  const size_t pairs = files.size() / 2;
  Outcomes outcomes(pairs);
  std::atomic<size_t> next{0};
  std::vector<std::thread> threads;
  for (const auto& instance : instances) {
    threads.emplace_back([&, &addonInstance = *instance] {
      ImageDecoderClient client(addonInstance, host);
      for (size_t pair; (pair = next++) < pairs;) {
        outcomes.Set(pair, DecodeToPng(client, words, files[2 * pair], files[2 * pair + 1]));
      }
    });
  }
  int result = 0;
  for (size_t pair = 0; pair < pairs; ++pair) {
    result |= ReportPair(files[2 * pair], files[2 * pair + 1], outcomes.WaitFor(pair), words, arguments);
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  return result;
}

// The first PNG that would replace a file the job reads, by any name: the
// SVG files, the add-on, the settings or the catalogue.
std::string PngOverAnInput(const std::vector<std::string>& files, const SvgJobWords& words,
                           const HostOptions& options) {
  std::vector<std::string> inputs = {words.addonPath, options.settingsFile, options.stringsFile};
  for (size_t i = 0; i < files.size(); i += 2) {
    inputs.push_back(files[i]);
  }
  const mivu::tools::InputFiles read(inputs);
  for (size_t i = 1; i < files.size(); i += 2) {
    if (const std::string input = read.ReplacedBy(files[i]); !input.empty()) {
      return "the PNG file " + mivu::tools::ShownPath(files[i]) + " would replace " + mivu::tools::ShownPath(input) +
             ", which the job reads";
    }
  }
  return {};
}

// The first PNG that another pair's PNG names too, by any name: the later
// write would replace the earlier one's file.
std::string PngOverAnotherPng(const std::vector<std::string>& files) {
  std::map<mivu::tools::ReplacedFile, std::string> written;
  for (size_t i = 1; i < files.size(); i += 2) {
    const mivu::tools::ReplacedFile replaced = mivu::tools::FileReplacedBy(files[i]);
    if (!replaced.known) {
      continue;
    }
    if (const auto [earlier, added] = written.emplace(replaced, files[i]); !added) {
      return "the PNG file " + mivu::tools::ShownPath(files[i]) + " would replace " +
             mivu::tools::ShownPath(earlier->second) + ", which another pair writes";
    }
  }
  return {};
}

}  // namespace

int RunSvgJob(const JobArguments& arguments) {
  SvgJobWords words;
  std::string error;
  if (!SplitWords(arguments.words, words, error)) {
    return UsageError(arguments, error);
  }
  std::vector<std::string> ids;
  for (uint32_t i = 1; i <= words.threads; ++i) {
    ids.push_back("svg-" + std::to_string(i));
  }
  const OneInstance target{words.addonPath, ADDON_INSTANCE_IMAGEDECODER, "svg-1", "an image-decoder"};
  return RunOnInstances(target, ids, words.hostWords, PairsFit, arguments,
                        [&](const std::vector<std::unique_ptr<AddonInstance>>& instances, Host& host,
                            const HostOptions& options) {
    if (const std::string clash = PngOverAnInput(options.positional, words, options); !clash.empty()) {
      return UsageError(arguments, clash);
    }
    if (const std::string clash = PngOverAnotherPng(options.positional); !clash.empty()) {
      return UsageError(arguments, clash);
    }
    return DecodePairs(instances, host, options.positional, words, arguments);
  });
}

}  // namespace mivu::host
