// The progress line of long runs, on virtual time.
#include <gtest/gtest.h>

#include "progress_line.h"

namespace retrorun {
namespace {

using std::chrono::milliseconds;

// Times are passed in as offsets from a default time point, so nothing here waits. The line stays
// empty until 3000 ms have passed. After that an update 200 ms later gives nothing, one 250 ms
// later shows, and frame 1000 shows only 50 ms after that.
TEST(ProgressLine, ShowsNothingForShortRunsThenAFewUpdatesASecond) {
  const ProgressLine::Clock::time_point start{};
  ProgressLine progress(1000, start);
  EXPECT_EQ(progress.Update(100, start + milliseconds(2999)), "");
  EXPECT_FALSE(progress.Shown());
  // The percentage drops its fraction: 101 of 1000 is 10.1%, printed as 10%.
  EXPECT_EQ(progress.Update(101, start + milliseconds(3000)), "retro-run: frame 101 of 1000 (10%)");
  EXPECT_TRUE(progress.Shown());
  EXPECT_EQ(progress.Update(102, start + milliseconds(3200)), "") << "at most four a second";
  EXPECT_EQ(progress.Update(150, start + milliseconds(3250)), "retro-run: frame 150 of 1000 (15%)");
  EXPECT_EQ(progress.Update(1000, start + milliseconds(3300)), "retro-run: frame 1000 of 1000 (100%)")
      << "the last frame is always shown once the line is up";
}

}  // namespace
}  // namespace retrorun
