#include "output_check.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "SameFile.h"
#include "png_writer.h"

namespace retrorun {
namespace {

// A file named on the command line: its option, its path and, for an
// input, what it is.
struct NamedFile {
  std::string option;
  std::string path;
  std::string what;
};

// The frame that the run writes into `file`, or 0 when it writes none there.
uint64_t WrittenFrame(const RunOptions& options, const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  if (!name.starts_with("frame-")) return 0;
  uint64_t frame = 0;
  const char* digits = name.data() + 6;
  std::from_chars(digits, name.data() + name.size(), frame);
  const bool written = frame >= 1 && frame <= options.frames && frame % options.png_every == 0;
  return written && PngFramePath(options.png_directory, frame) == file.string() ? frame : 0;
}

// A frame among those that the run writes and that stand in the PNG folder
// already (a new one replaces nothing) which is one of `inputs`.
std::string FindFrameOverAnInput(const RunOptions& options, const std::vector<NamedFile>& inputs) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(options.png_directory, error)) {
    if (WrittenFrame(options, entry.path()) == 0) continue;
    const std::string frame = entry.path().string();
    for (const NamedFile& input : inputs) {
      if (mivu::tools::WouldReplace(frame, input.path))
        return "the frame " + frame + " would replace " + input.what + " " + input.path;
    }
  }
  return "";
}

}  // namespace

std::string FindOutputOverAnInput(const RunOptions& options) {
  std::vector<NamedFile> inputs = {{"", options.core_path, "the core"}};
  if (!options.input_script.empty()) inputs.push_back({"--input", options.input_script, "the pad script"});
  if (!options.load_state_path.empty()) inputs.push_back({"--load-state", options.load_state_path, "the state"});
  std::vector<NamedFile> outputs;
  if (!options.wav_path.empty()) outputs.push_back({"--wav", options.wav_path, ""});
  if (!options.save_state_path.empty()) outputs.push_back({"--save-state", options.save_state_path, ""});
  for (const NamedFile& output : outputs) {
    for (const NamedFile& input : inputs) {
      const bool continued = output.option == "--save-state" && input.option == "--load-state";
      if (!continued && mivu::tools::WouldReplace(output.path, input.path))
        return output.option + " " + output.path + " would replace " + input.what + " " + input.path;
    }
  }
  if (outputs.size() == 2 && mivu::tools::WouldReplace(outputs[0].path, outputs[1].path))
    return "--wav " + options.wav_path + " and --save-state " + options.save_state_path + " name one file";
  return options.png_directory.empty() ? "" : FindFrameOverAnInput(options, inputs);
}

}  // namespace retrorun
