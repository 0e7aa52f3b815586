// The core's sound as a front end records it: retro-run sessions written to
// WAV files, looked at a video frame (800 stereo frames) at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "retro_run_process.h"

namespace blastra::testing {
namespace {

constexpr size_t kSamplesPerVideoFrame = 1600;

// Pad 0 leaves the title and joins, pad 1 joins (two pads: no computer
// player drops bombs of its own), pad 0 starts a match (unless `start` is
// false), walks and drops a bomb at frame 330.
std::string session_script(bool start) {
  std::string script = "60 0 A\n62 0 -\n100 0 B\n102 0 -\n140 1 B\n142 1 -\n";
  if (start) script += "200 0 START\n202 0 -\n";
  return script + "260 0 RIGHT\n300 0 DOWN\n330 0 B\n332 0 -\n";
}

// The samples of the WAV file retro-run wrote.
std::vector<int16_t> record_session(const std::string& name, bool start, std::vector<std::string> arguments) {
  const std::string directory = MakeTempDirectory(name);
  const std::string script = directory + "/pads.txt";
  WriteWholeFile(script, session_script(start));
  const std::string wav = directory + "/sound.wav";
  arguments.insert(arguments.end(), {"--input", script, "--wav", wav});
  const RunResult run = RunCore(arguments);
  EXPECT_EQ(run.exit_status, 0) << run.err;
  const std::string bytes = ReadWholeFile(wav);
  const size_t data = bytes.find("data");
  if (data == std::string::npos || data + 8 > bytes.size()) return {};
  std::vector<int16_t> samples((bytes.size() - data - 8) / 2);
  std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
  return samples;
}

// Root mean square of video frames [first, first + count).
double loudness(const std::vector<int16_t>& samples, size_t first, size_t count) {
  double sum = 0.0;
  const size_t begin = first * kSamplesPerVideoFrame;
  const size_t end = std::min(samples.size(), (first + count) * kSamplesPerVideoFrame);
  for (size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
}

TEST(SoundSession, TheMenuPlaysMusic) {
  const std::vector<int16_t> samples = record_session("menu", false, {"--frames", "180"});
  ASSERT_EQ(samples.size(), 180 * kSamplesPerVideoFrame);
  for (size_t second = 0; second < 3; ++second)
    EXPECT_GT(loudness(samples, second * 60, 60), 1000.0) << "second " << second;
}

TEST(SoundSession, StartingAMatchChangesTheSound) {
  const std::vector<int16_t> match = record_session("match", true, {"--frames", "300"});
  const std::vector<int16_t> menu = record_session("no-match", false, {"--frames", "300"});
  ASSERT_EQ(match.size(), menu.size());
  const size_t start = 200 * kSamplesPerVideoFrame;
  const auto split = std::mismatch(match.begin(), match.end(), menu.begin());
  EXPECT_GE(static_cast<size_t>(split.first - match.begin()) / kSamplesPerVideoFrame, 195u) << "the same until START";
  size_t differing = 0;
  for (size_t i = start; i < match.size(); ++i) differing += match[i] != menu[i] ? 1 : 0;
  EXPECT_GT(differing, (match.size() - start) * 9 / 10) << "other music once the match starts";
}

TEST(SoundSession, ABombIsHeardGoingOff) {
  const std::vector<int16_t> effects =
      record_session("bomb", true, {"--frames", "700", "--set", "blastra-musicvolume=0"});
  // After the drop the fuse burns quietly; the loudest moment is the blast.
  constexpr size_t kDrop = 340;
  constexpr size_t kWindow = 20;
  size_t blast = kDrop;
  for (size_t frame = kDrop; frame + kWindow <= 700; ++frame)
    if (loudness(effects, frame, kWindow) > loudness(effects, blast, kWindow)) blast = frame;
  EXPECT_GT(blast, kDrop + 60) << "a bomb burns for seconds";
  EXPECT_GT(loudness(effects, blast, kWindow), 4000.0);
  EXPECT_LT(loudness(effects, kDrop, blast - kDrop - kWindow), 300.0) << "quiet while the fuse burns";
}

}  // namespace
}  // namespace blastra::testing
