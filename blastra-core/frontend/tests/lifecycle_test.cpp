// The core's start and end: system information, a restart in one process,
// the log interface with and without the front end, a refused pixel format
// and a repeated retro_set_environment after loading.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine_memory.h"
#include "fake_front_end.h"
#include "retro_run_process.h"

namespace blastra::testing {
namespace {

using namespace layout;

// Returns a copy, because the engine memory is used again by the next core and a pointer would
// show the new contents.
std::vector<uint8_t> block() {
  const uint8_t* bytes = engine_memory() + saveBlock.offset;
  return std::vector<uint8_t>(bytes, bytes + saveBlock.size);
}

TEST(Lifecycle, SystemInformation) {
  retro_system_info info{};
  retro_get_system_info(&info);
  EXPECT_STREQ(info.library_name, "Blastra");
  EXPECT_STREQ(info.library_version, "5.5");
  EXPECT_EQ(info.valid_extensions, nullptr);
  EXPECT_FALSE(info.need_fullpath);
  EXPECT_EQ(retro_api_version(), 1u);
  EXPECT_EQ(retro_get_region(), 0u);
  // The null pointer and the zero size belong together: they tell a front end that there is no
  // save RAM to keep.
  EXPECT_EQ(retro_get_memory_data(RETRO_MEMORY_SAVE_RAM), nullptr);
  EXPECT_EQ(retro_get_memory_size(RETRO_MEMORY_SAVE_RAM), 0u);
}

TEST(Lifecycle, AvInformation) {
  FakeFrontEnd front_end;
  // Set before Start so that the load already sees it; Native then gives 320 / 200 = 1.6.
  front_end.SetOption("blastra-aspect", "Native");
  ASSERT_TRUE(front_end.Start());
  retro_system_av_info av{};
  retro_get_system_av_info(&av);
  EXPECT_EQ(av.geometry.base_width, 320u);
  EXPECT_EQ(av.geometry.base_height, 200u);
  EXPECT_FLOAT_EQ(av.geometry.aspect_ratio, 1.6f);
  EXPECT_DOUBLE_EQ(av.timing.fps, 60.0);
  EXPECT_DOUBLE_EQ(av.timing.sample_rate, 48000.0);
}

TEST(Lifecycle, ARestartInOneProcessStartsAFreshEngine) {
  std::vector<uint8_t> fresh;
  {
    // The inner scope ends the first core through the destructor before the second one starts,
    // since only one front end can be active.
    FakeFrontEnd front_end;
    ASSERT_TRUE(front_end.Start());
    // Taken before the first frame, so it can be compared with the second core at the same point,
    // also before a frame has run.
    fresh = block();
    front_end.RunFrames(200);
    front_end.SetButtons(0, 1u << RETRO_DEVICE_ID_JOYPAD_START | 1u << RETRO_DEVICE_ID_JOYPAD_SELECT);
    front_end.RunFrames(1);
    ASSERT_TRUE(front_end.shutdown_requested()) << "START and SELECT in the menu end the core";
  }
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  EXPECT_EQ(get(exitRequested), 0);
  EXPECT_EQ(block(), fresh);
  // The count is compared with its value after the start, so the test does not depend on the
  // number the engine begins with.
  const uint32_t frame = get(frameNumber);
  front_end.RunFrames(10);
  EXPECT_FALSE(front_end.shutdown_requested());
  EXPECT_EQ(get(frameNumber), frame + 10) << "the engine runs again";
}

TEST(Lifecycle, RefusedPixelFormatFailsTheLoad) {
  FrontEndSettings settings;
  settings.pixel_format = false;
  // Answer returns false for the pixel format call, and the core must pass that on as a failed
  // load.
  FakeFrontEnd front_end(settings);
  EXPECT_FALSE(front_end.Start());
  EXPECT_TRUE(front_end.Logged("XRGB8888 is not supported.\n"));
}

TEST(Lifecycle, WithoutALogInterfaceLinesGoToStandardError) {
  // The core runs in a process of its own so that its standard error can be captured. The newline
  // in front of the expected line shows that no level prefix precedes it.
  RunResult run = RunCore({"--frames", "5", "--refuse", "log"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_NE(run.err.find("\nBlastra: Plugging device 1 into port 0.\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[INFO]"), std::string::npos) << run.err;
}

TEST(Lifecycle, LogAndOptionsSurviveALateSetEnvironment) {
  RunResult run = RunCore({"--frames", "30", "--reenv", "--set", "blastra-aspect=4:3", "--set-at",
                           "10:blastra-aspect=16:9"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  // Port 7 is the last of the eight ports. The two ratios are 4 / 3 and 16 / 9, and the second is
  // set in frame 10, so it shows that option changes still arrive.
  EXPECT_NE(run.err.find("[INFO] Blastra: Plugging device 1 into port 7."), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("aspect ratio 1.3333"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("aspect ratio 1.7778"), std::string::npos) << run.err;
}

TEST(Lifecycle, ResetPressesEscape) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  set(escapeFlag, 0);
  // The flag was cleared just before, so the 1 can only come from the reset.
  retro_reset();
  EXPECT_EQ(get(escapeFlag), 1);
}

TEST(Lifecycle, AFrameCounterThatJumpsIsLogged) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  front_end.RunFrames(3);
  // The previous frame started at frameNumber - 1, so this one expects it.
  const int32_t expected = static_cast<int32_t>(get(frameNumber));
  set(frameNumber, 500);
  front_end.RunFrames(5);
  EXPECT_EQ(front_end.CountLogged("Network resynched: " + std::to_string(expected) + " -> 500\n"), 1);
  int resyncs = 0;
  // CountLogged matches whole lines, so each origin from 0 to 999 is tried in turn. A total of 1
  // leaves only the line that starts from the expected frame.
  for (int32_t frame = 0; frame < 1000; ++frame) {
    resyncs += front_end.CountLogged("Network resynched: " + std::to_string(frame) + " -> 500\n");
  }
  EXPECT_EQ(resyncs, 1) << "following frames are in step again";
}

}  // namespace
}  // namespace blastra::testing
