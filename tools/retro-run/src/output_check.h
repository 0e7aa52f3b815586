// The outputs of a run against what it reads and against each other: before
// anything is written, and each frame's file again as it is reached.
#ifndef RETRO_RUN_OUTPUT_CHECK_H
#define RETRO_RUN_OUTPUT_CHECK_H

#include <map>
#include <string>
#include <vector>

#include "SameFile.h"
#include "run_options.h"

namespace retrorun {

class OutputCheck {
 public:
  explicit OutputCheck(const RunOptions& options);

  // Why the run would replace a file it reads (the core, the pad script,
  // the state to load) or one output another, by any name: the WAV file and
  // the state written into one file, or a frame that stands in the PNG
  // folder already in place of a file read, the WAV file, the state or
  // another such frame; empty when it would not. A state saved over the
  // state loaded continues a game and is allowed.
  std::string BeforeTheRun() const;

  // Why writing the frame file `frame` would replace a file the run reads,
  // the WAV file, the state or a frame written already (a link may have
  // come meanwhile, or lead to a file a frame made); empty when it would
  // not.
  std::string BeforeFrame(const std::string& frame) const;

  // Notes the frame file just written at `frame`.
  void FrameWritten(const std::string& frame);

 private:
  // A file named on the command line: its option, its path and what it is.
  struct NamedFile {
    std::string option;
    std::string path;
    std::string what;
  };

  // The named files, inputs first, each looked at now.
  mivu::tools::InputFiles NamedFiles() const;
  // Which of the named files (`named`) the frame file `frame`, standing for
  // `replaced`, would replace.
  std::string FrameOverANamedFile(const std::string& frame, const mivu::tools::ReplacedFile& replaced,
                                  const mivu::tools::InputFiles& named) const;

  std::vector<NamedFile> inputs_;
  std::vector<NamedFile> outputs_;
  std::string png_directory_;
  uint64_t frames_;
  uint64_t png_every_;
  // The frames written, by the file each stands in now.
  std::map<mivu::tools::ReplacedFile, std::string> written_;
};

}  // namespace retrorun

#endif
