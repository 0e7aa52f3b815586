// Each environment service of retro-run, offered and refused, as the test
// core sees it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_helpers.h"

namespace retrorun {
namespace {

using testing::HasSubstr;
using testing::Not;

// One run of the test core. The arguments are added after the core path and "--frames 10", and
// both text lists are searched as plain substrings of stderr, in no particular order.
struct ServiceCase {
  const char* name;
  std::vector<std::string> arguments;
  int exit_status;
  std::vector<std::string> present;  // texts that must be in stderr
  std::vector<std::string> absent;   // texts that must not
};

// Each case starts the program anew, so a service refused in one cannot affect the next. Most of
// the expected texts are lines the test core prints about the answer it got, and those starting
// with "retro-run:" are the program's own.
TEST(RetroRunServices, EachServiceOfferedAndRefused) {
  const std::string directory = MakeTempDirectory("services");
  // Port 0 holds RIGHT and A from frame 3. Their libretro ids are 7 and 8, so the core's mask is
  // 1<<7 | 1<<8 = 0x0180, whether it reads one mask or asks for each id.
  const std::string pads = WriteFile(directory, "pads.txt", "3 0 RIGHT,A\n");
  // START together with SELECT on port 0 is what makes the test core ask for a shutdown, here in
  // frame 5.
  const std::string quit = WriteFile(directory, "quit.txt", "5 0 START,SELECT\n");
  // The pitches are judged against a row of 160 pixels of 4 bytes, which is 640: 1536 is accepted
  // and 100 is refused, after which the core draws into its own picture with pitch 640. A refused
  // pixel format or no-game answer ends the run with status 1, while the other refusals still exit
  // with 0.
  const ServiceCase cases[] = {
      {"bitmasks refused", {"--no-bitmasks", "--input", pads}, 0,
       {"rrtest: init: bitmasks=no\n", "rrtest: frame 3: port 0 buttons 0x0180 (ids)\n"}, {}},
      {"framebuffer refused", {"--no-framebuffer"}, 0, {"rrtest: frame 1: own picture pitch 640\n"}, {}},
      {"framebuffer with a wide pitch", {"--framebuffer-pitch", "1536"}, 0,
       {"rrtest: frame 1: framebuffer pitch 1536\n"}, {}},
      {"framebuffer pitch below a row", {"--framebuffer-pitch", "100"}, 0,
       {"retro-run: framebuffer pitch 100 is below a 160-pixel row; framebuffer refused\n",
        "rrtest: frame 1: own picture pitch 640\n"},
       {}},
      {"no file system", {"--vfs", "none", "--save-dir", directory}, 0, {"vfs=no\n"}, {"vfs v"}},
      {"file system version 1", {"--vfs", "1", "--save-dir", directory}, 0,
       {"variables=yes vfs=1\n", "rrtest: vfs v1 check: ok\n"}, {}},
      {"file system version 2", {"--vfs", "2", "--save-dir", directory}, 0,
       {"variables=yes vfs=2\n", "rrtest: vfs v2 check: ok\n"}, {}},
      {"file system refused", {"--refuse", "vfs", "--save-dir", directory}, 0, {"vfs=no\n"}, {}},
      {"no save directory", {}, 0, {"save-dir=no system-dir=no\n", "rrtest: vfs check skipped: no save directory\n"},
       {}},
      {"save directory refused", {"--refuse", "save-dir", "--save-dir", directory}, 0, {"save-dir=no"}, {}},
      {"system directory refused", {"--refuse", "system-dir", "--system-dir", directory}, 0, {"system-dir=no\n"}, {}},
      {"log refused", {"--refuse", "log"}, 0, {"rrtest: set_environment 1: log=no"}, {"[INFO]"}},
      {"variables refused", {"--refuse", "variables"}, 0,
       {"variables=no", "rrtest: variable rrtest_color=(none)\n"}, {}},
      {"input descriptors refused", {"--refuse", "input-descriptors"}, 0, {"descriptors=no"},
       {"retro-run: input port"}},
      {"pixel format refused", {"--refuse", "pixel-format"}, 1,
       {"xrgb8888=no", "retro-run: the core did not start: retro_load_game failed\n"}, {"rrtest: frame"}},
      {"no-game refused", {"--refuse", "no-game"}, 1,
       {"no-game=no", "retro-run: the core does not say it runs without content"}, {"rrtest: load"}},
      {"shutdown offered", {"--input", quit}, 0,
       {"rrtest: frame 5: shutdown=yes\n", "retro-run: the core asked to shut down in frame 5\n",
        "rrtest: deinit after frame 5\n"},
       {}},
      {"shutdown refused", {"--input", quit, "--refuse", "shutdown"}, 0,
       {"rrtest: frame 5: shutdown=no\n", "rrtest: deinit after frame 10\n"}, {"asked to shut down"}},
  };
  for (const ServiceCase& c : cases) {
    // Ten frames leave room after the shutdown request in frame 5, so "deinit after frame 5" and
    // "deinit after frame 10" tell an accepted request from a refused one.
    std::vector<std::string> arguments = {TestCorePath(), "--frames", "10"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const RunResult run = RunRetroRun(arguments);
    // A failed expectation does not leave the loop, so the remaining cases still run, and the case
    // name in the message tells which one failed.
    EXPECT_EQ(run.exit_status, c.exit_status) << c.name << "\n" << run.err;
    for (const std::string& text : c.present) EXPECT_THAT(run.err, HasSubstr(text)) << c.name;
    for (const std::string& text : c.absent) EXPECT_THAT(run.err, Not(HasSubstr(text))) << c.name;
  }
}

// A pitch of 1536 bytes is 384 pixels, of which only the first 160 belong to the picture. Treating
// the rows as packed would put pixel (159, 1) at byte 640 + 636 = 1276, inside the padding of row
// 0, instead of at 1536 + 636 = 2172.
TEST(RetroRunServices, WidePitchFramesAreReadRowByRow) {
  const std::string directory = MakeTempDirectory("pitch");
  const RunResult run = RunRetroRun({TestCorePath(), "--frames", "2", "--framebuffer-pitch", "1536", "--png-dir",
                                     directory, "--set", "rrtest_color=blue"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const DecodedPng frame = DecodePng(directory + "/frame-000002.png");
  ASSERT_TRUE(frame.ok);
  EXPECT_EQ(frame.width, 160u);
  // The core writes its frame number into pixel (1, 0), so the second picture holds 2 there.
  EXPECT_EQ(frame.Pixel(1, 0), 2u);
  // Row 0 is left out because it starts at the same byte with either pitch. Rows 1, 60 and 119 are
  // found only with the right one, and the last column also shows that each row is complete.
  for (unsigned y : {1u, 60u, 119u}) EXPECT_EQ(frame.Pixel(159, y), 0x0000FFu) << y;
}

// Four further runs of one mechanism: options set at the start, an option changed in frame 50, a
// value the core does not list, and the two refusals that stop a change at different points.
TEST(RetroRunServices, OptionsComeFromTheCommandLineAndChangeMidRun) {
  const std::string directory = MakeTempDirectory("options");
  // With 60 frames and a picture every 60, the one picture checked comes from after the size
  // change in frame 50.
  const RunResult run = RunRetroRun({TestCorePath(), "--frames", "60", "--set", "rrtest_color=green", "--set",
                                     "rrtest_nothing=1", "--set-at", "50:rrtest_size=large", "--png-dir",
                                     directory, "--png-every", "60"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("rrtest: variable rrtest_color=green\n"));
  // The core declares rrtest_color and rrtest_size only, so this key gets a message, and the run
  // still ends with status 0.
  EXPECT_THAT(run.err, HasSubstr("retro-run: --set rrtest_nothing: the core has no such option\n"));
  EXPECT_THAT(run.err, HasSubstr("rrtest: frame 50: options changed\n"));
  EXPECT_THAT(run.err, HasSubstr("retro-run: geometry 320x240 (at most 320x240), aspect ratio 0.0000\n"));
  EXPECT_THAT(run.err, HasSubstr("rrtest: frame 50: geometry 320x240=yes\n"));
  const DecodedPng frame = DecodePng(directory + "/frame-000060.png");
  ASSERT_TRUE(frame.ok);
  // The picture has the new width and still the colour set at the start, so changing one option
  // leaves the other alone.
  EXPECT_EQ(frame.width, 320u);
  EXPECT_EQ(frame.Pixel(0, 0), 0x00FF00u);

  // An unlisted value is replaced by "red", the first value in the core's declaration, and the
  // core is handed that replacement rather than "purple".
  const RunResult unknown_value = RunRetroRun({TestCorePath(), "--frames", "1", "--set", "rrtest_color=purple"});
  EXPECT_THAT(unknown_value.err, HasSubstr("retro-run: option rrtest_color has no value \"purple\"; using \"red\"\n"));
  EXPECT_THAT(unknown_value.err, HasSubstr("rrtest: variable rrtest_color=red\n"));

  // The core prints "options changed" only after the update query is answered with true, so
  // refusing that query keeps it from reading its options again.
  const RunResult no_update = RunRetroRun(
      {TestCorePath(), "--frames", "60", "--set-at", "50:rrtest_size=large", "--refuse", "variable-update"});
  EXPECT_THAT(no_update.err, Not(HasSubstr("options changed")));

  // Here the core does learn of the change and asks for the new geometry, and it is that request
  // which is answered with no.
  const RunResult no_geometry =
      RunRetroRun({TestCorePath(), "--frames", "60", "--set-at", "50:rrtest_size=large", "--refuse", "geometry"});
  EXPECT_THAT(no_geometry.err, HasSubstr("rrtest: frame 50: geometry 320x240=no\n"));
}

// With --reenv the core's retro_set_environment is called twice. The core keeps the log function
// and file interface from the first call, so the refusals in the second change what it reports
// about that call but not how it logs.
TEST(RetroRunServices, ReenvRefusesLogOptionsAndFilesInTheLaterCall) {
  const std::string directory = MakeTempDirectory("reenv");
  const RunResult run = RunRetroRun({TestCorePath(), "--frames", "3", "--reenv", "--save-dir", directory});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("[INFO] rrtest: set_environment 1: log=yes no-game=yes variables=yes vfs=3\n"));
  EXPECT_THAT(run.err, HasSubstr("[INFO] rrtest: set_environment 2: log=no no-game=yes variables=no vfs=no\n"));
  // The "[INFO]" prefix matters here: the core's fallback prints straight to stderr without it, so
  // the prefix shows that the message went through the log function.
  EXPECT_THAT(run.err, HasSubstr("[INFO] rrtest: deinit after frame 3\n")) << "the first log interface still works";

  // The counterpart without --reenv, which shows that the second call comes from the option and
  // not from an ordinary start.
  const RunResult once = RunRetroRun({TestCorePath(), "--frames", "1"});
  EXPECT_THAT(once.err, Not(HasSubstr("set_environment 2")));
}

}  // namespace
}  // namespace retrorun
