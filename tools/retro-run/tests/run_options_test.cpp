/*
 * Checks how a command line becomes a RunOptions value without starting the program.
 * ParseRunOptions gives back either options or an error text, so a test asserts that the options
 * are there before it reads them. The services are tested through Offers, which answers for each
 * one separately, and through the conversion between a service and its name.
 */
#include "run_options.h"

#include <gtest/gtest.h>

namespace retrorun {
namespace {

// Values differ from the defaults and from each other, so an option stored in the wrong field is
// noticed.
TEST(RunOptions, ReadsEveryOption) {
  const auto parsed = ParseRunOptions({"core.so", "--frames", "60", "--input", "pads.txt", "--png-dir", "out",
                                       "--png-every", "10", "--wav", "a.wav", "--set", "k=v=w", "--set-at",
                                       "30:k=x", "--save-state", "s", "--load-state", "l", "--save-dir", "sd",
                                       "--system-dir", "sy", "--vfs", "2", "--no-framebuffer", "--framebuffer-pitch",
                                       "1536", "--no-bitmasks", "--refuse", "log", "--reenv"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const RunOptions& options = *parsed.options;
  EXPECT_EQ(options.core_path, "core.so");
  EXPECT_EQ(options.frames, 60u);
  EXPECT_EQ(options.input_script, "pads.txt");
  EXPECT_EQ(options.png_directory, "out");
  EXPECT_EQ(options.png_every, 10u);
  EXPECT_EQ(options.wav_path, "a.wav");
  // Only the first equals sign separates key and value, so "k=v=w" gives the key k and the value
  // v=w.
  EXPECT_EQ(options.option_values.at("k"), "v=w");
  ASSERT_EQ(options.option_changes.size(), 1u);
  // "30:k=x" is split at the colon into the frame and the setting, and then at the equals sign.
  EXPECT_EQ(options.option_changes[0].frame, 30u);
  EXPECT_EQ(options.option_changes[0].value, "x");
  EXPECT_EQ(options.save_state_path, "s");
  EXPECT_EQ(options.load_state_path, "l");
  EXPECT_EQ(options.environment.save_directory, "sd");
  EXPECT_EQ(options.environment.system_directory, "sy");
  EXPECT_EQ(options.environment.vfs_version, 2u);
  // The pitch is kept although --no-framebuffer refuses the service in the same command line: the
  // two options are stored independently.
  EXPECT_EQ(options.environment.framebuffer_pitch, 1536u);
  EXPECT_FALSE(options.environment.Offers(Service::kFramebuffer));
  EXPECT_FALSE(options.environment.Offers(Service::kBitmasks));
  EXPECT_FALSE(options.environment.Offers(Service::kLog));
  // The file system was given a version but not refused, which shows that the three refusals above
  // touch only their own services.
  EXPECT_TRUE(options.environment.Offers(Service::kVfs));
  EXPECT_TRUE(options.reenv);
}

// With just a core named, nothing is refused, and the run takes 600 frames with file system
// version 3.
TEST(RunOptions, DefaultsOfAFrontEnd) {
  const auto parsed = ParseRunOptions({"core.so"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->frames, 600u);
  EXPECT_EQ(parsed.options->environment.vfs_version, 3u);
  EXPECT_TRUE(parsed.options->environment.refused.empty());
  EXPECT_TRUE(parsed.options->environment.save_directory.empty());
}

TEST(RunOptions, EveryServiceHasAName) {
  // Going to the name and back must give the same service, so two services sharing a name would
  // fail here, as would one whose name is not recognised.
  for (Service service : AllServices()) EXPECT_EQ(ServiceFromName(ServiceName(service)), service);
}

TEST(RunOptions, HelpNeedsNoCore) {
  // The usual demand for a core path must not apply when help is asked for.
  const auto parsed = ParseRunOptions({"--help"});
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->help);
  EXPECT_NE(UsageText().find("--vfs none|1|2|3"), std::string::npos);
}

}  // namespace
}  // namespace retrorun
