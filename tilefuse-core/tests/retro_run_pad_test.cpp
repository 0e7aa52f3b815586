// The pad of port 0 through retro-run, read as one bit mask or button by
// button, and the frame-rate option.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_record.h"
#include "retro_run_process.h"
#include "temp_directory.h"

namespace tilefuse_test {
namespace {

using testing::HasSubstr;

std::string StateAfter(const std::vector<std::string>& more) {
  const std::string directory = MakeTempDirectory("pads");
  // Each line holds a frame, a port and the buttons held from then on, "-" for none. The release
  // at frame 3 makes the START of frame 5 a second press: the first begins the game, the second
  // pauses it.
  WriteWholeFile(directory + "/pads.txt", "2 0 START\n3 0 -\n5 0 START\n6 0 -\n");
  std::vector<std::string> arguments = {"--frames",          "8", "--input", directory + "/pads.txt", "--save-state",
                                        directory + "/state"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  const RunResult run = RunCore(arguments);
  EXPECT_EQ(run.exit_status, 0) << run.err;
  return ReadWholeFile(directory + "/state");
}

TEST(TilefuseRetroRunPad, StartBeginsAndPausesWithAndWithoutBitMasks) {
  for (const std::vector<std::string>& more : {std::vector<std::string>{}, std::vector<std::string>{"--no-bitmasks"}}) {
    const std::string state = StateAfter(more);
    // Fatal, because the next check indexes into the state.
    ASSERT_EQ(state.size(), 692u);
    // Byte 12 is the low byte of the game state, enough for its small values.
    EXPECT_EQ(state[12], STATE_PAUSED) << (more.empty() ? "bit masks" : "button by button");
  }
}

TEST(TilefuseRetroRunPad, FrameRateOptionSetsTheReportedRate) {
  const RunResult run = RunCore({"--frames", "2", "--set", "Tilefuse_fps=120"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  // The log carries the rate the core reported, so the option must have been read by then.
  EXPECT_THAT(run.err, HasSubstr("376x464 picture, 120.00 frames per second"));
  EXPECT_THAT(run.err, HasSubstr("input port 0 joypad SELECT: Pause"));
}

}  // namespace
}  // namespace tilefuse_test
