// The progress line of a long run: shown once a run has taken a few
// seconds, then rewritten a few times a second.
#ifndef RETRO_RUN_PROGRESS_LINE_H
#define RETRO_RUN_PROGRESS_LINE_H

#include <chrono>
#include <cstdint>
#include <string>

namespace retrorun {

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  ProgressLine(uint64_t total_frames, Clock::time_point start);

  // The line to show after `frame` at `now`, or "" when none is due:
  // nothing in the first 3 seconds, then at most one line every 250 ms,
  // and always the last frame once lines are shown.
  std::string Update(uint64_t frame, Clock::time_point now);

  // Whether a line has been shown (the caller ends it at the end of the run).
  bool Shown() const { return shown_; }

 private:
  uint64_t total_frames_;
  Clock::time_point next_;
  bool shown_ = false;
};

}  // namespace retrorun

#endif
