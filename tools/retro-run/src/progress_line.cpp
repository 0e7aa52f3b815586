/*
 * Decides when a long run prints progress: next_ begins three seconds after the start and moves to
 * 250 ms past each line shown.
 */
#include "progress_line.h"

namespace retrorun {
namespace {

constexpr std::chrono::milliseconds kQuietStart{3000};
constexpr std::chrono::milliseconds kInterval{250};

}  // namespace

ProgressLine::ProgressLine(uint64_t total_frames, Clock::time_point start)
    : total_frames_(total_frames), next_(start + kQuietStart) {}

std::string ProgressLine::Update(uint64_t frame, Clock::time_point now) {
  // Needs shown_, so a run that ends within the quiet start stays silent to the end.
  const bool last = shown_ && frame == total_frames_;
  if (now < next_ && !last) return "";
  shown_ = true;
  next_ = now + kInterval;
  const uint64_t percent = total_frames_ > 0 ? frame * 100 / total_frames_ : 100;
  return "retro-run: frame " + std::to_string(frame) + " of " + std::to_string(total_frames_) + " (" +
         std::to_string(percent) + "%)";
}

}  // namespace retrorun
