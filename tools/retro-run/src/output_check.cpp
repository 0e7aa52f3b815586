/*
 * Finds out whether a run's outputs would land on a file it reads or on one another, comparing the
 * files behind the paths and not only their spelling. The constructor gathers the named files into
 * inputs_ and outputs_; BeforeTheRun checks these and the frame files already in the PNG folder.
 * During the run each frame goes through BeforeFrame, is written, and is then noted with
 * FrameWritten, which feeds the next checks. An empty string means no clash.
 */
#include "output_check.h"

#include <charconv>
#include <cstdint>
#include <filesystem>

#include "png_writer.h"

namespace retrorun {
namespace {

// The frame that a run writes into `file`, or 0 when it writes none there.
uint64_t WrittenFrame(const std::string& png_directory, uint64_t frames, uint64_t png_every,
                      const std::filesystem::path& file) {
  // Takes the number from the name and then rebuilds the path from it. "frame-000060.png" gives 60
  // and matches; "frame-60.png" gives 60 too but rebuilds differently, so the answer is 0. Digits
  // that are missing or overflow leave frame at 0, which the range test rejects.
  const std::string name = file.filename().string();
  if (!name.starts_with("frame-")) return 0;
  uint64_t frame = 0;
  const char* digits = name.data() + 6;
  std::from_chars(digits, name.data() + name.size(), frame);
  const bool written = frame >= 1 && frame <= frames && frame % png_every == 0;
  return written && PngFramePath(png_directory, frame) == file.string() ? frame : 0;
}

}  // namespace

OutputCheck::OutputCheck(const RunOptions& options)
    : png_directory_(options.png_directory), frames_(options.frames), png_every_(options.png_every) {
  inputs_.push_back({"", options.core_path, "the core"});
  if (!options.input_script.empty()) inputs_.push_back({"--input", options.input_script, "the pad script"});
  if (!options.load_state_path.empty()) inputs_.push_back({"--load-state", options.load_state_path, "the state"});
  // The WAV file goes in before the state: BeforeTheRun takes outputs_[0] and outputs_[1] in that
  // order.
  if (!options.wav_path.empty()) outputs_.push_back({"--wav", options.wav_path, "the WAV file"});
  if (!options.save_state_path.empty())
    outputs_.push_back({"--save-state", options.save_state_path, "the state to save"});
}

std::string OutputCheck::BeforeTheRun() const {
  for (const NamedFile& output : outputs_) {
    for (const NamedFile& input : inputs_) {
      const bool continued = output.option == "--save-state" && input.option == "--load-state";
      if (!continued && mivu::tools::WouldReplace(output.path, input.path))
        return output.option + " " + output.path + " would replace " + input.what + " " + input.path;
    }
  }
  if (outputs_.size() == 2 && mivu::tools::WouldReplace(outputs_[0].path, outputs_[1].path))
    return "--wav " + outputs_[0].path + " and --save-state " + outputs_[1].path + " name one file";
  if (png_directory_.empty()) return "";
  // The frames that stand already (a new one replaces nothing), in the
  // order the run reaches them.
  std::map<uint64_t, std::string> standing;
  std::error_code error;
  // With the error code given, a folder that does not exist yet yields no entries instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(png_directory_, error)) {
    if (const uint64_t frame = WrittenFrame(png_directory_, frames_, png_every_, entry.path()); frame != 0)
      standing[frame] = entry.path().string();
  }
  const mivu::tools::InputFiles named = NamedFiles();
  std::map<mivu::tools::ReplacedFile, std::string> seen;
  for (const auto& [number, frame] : standing) {
    const mivu::tools::ReplacedFile replaced = mivu::tools::FileReplacedBy(frame);
    if (std::string clash = FrameOverANamedFile(frame, replaced, named); !clash.empty()) return clash;
    if (!replaced.known) continue;
    // emplace keeps the earlier entry, so when two frame names lead to one file, both can be
    // named.
    if (const auto [earlier, added] = seen.emplace(replaced, frame); !added)
      return "the frames " + earlier->second + " and " + frame + " name one file";
  }
  return "";
}

std::string OutputCheck::BeforeFrame(const std::string& frame) const {
  // The named files are looked at again: a link may have come meanwhile.
  const mivu::tools::ReplacedFile replaced = mivu::tools::FileReplacedBy(frame);
  if (std::string clash = FrameOverANamedFile(frame, replaced, NamedFiles()); !clash.empty()) return clash;
  const auto written = replaced.known ? written_.find(replaced) : written_.end();
  return written == written_.end() ? "" : "the frame " + frame + " would replace the frame " + written->second;
}

void OutputCheck::FrameWritten(const std::string& frame) {
  // Looked up anew after the write, since the name may stand for another file than it did before
  // it.
  if (const mivu::tools::ReplacedFile replaced = mivu::tools::FileReplacedBy(frame); replaced.known)
    written_[replaced] = frame;
}

mivu::tools::InputFiles OutputCheck::NamedFiles() const {
  std::vector<std::string> paths;
  for (const std::vector<NamedFile>* named : {&inputs_, &outputs_}) {
    for (const NamedFile& file : *named) paths.push_back(file.path);
  }
  return mivu::tools::InputFiles(paths);
}

std::string OutputCheck::FrameOverANamedFile(const std::string& frame, const mivu::tools::ReplacedFile& replaced,
                                             const mivu::tools::InputFiles& named) const {
  // Gives back only a path; the loop below finds the words that describe it, searching in the
  // order NamedFiles used.
  const std::string path = named.ReplacedBy(replaced);
  if (path.empty()) return "";
  // The first file of that name, as the files were looked at in order.
  for (const std::vector<NamedFile>* files : {&inputs_, &outputs_}) {
    for (const NamedFile& file : *files) {
      if (file.path == path) return "the frame " + frame + " would replace " + file.what + " " + file.path;
    }
  }
  return "";
}

}  // namespace retrorun
