// retro-run never writes an output over a file it reads or over another of
// its outputs, by any name, and refuses such a run before it writes that
// output: before anything, where the files stand when the run starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "run_helpers.h"

namespace retrorun {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAreArray;

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The run's files: a copy of the test core, a pad script, a state, a hard
// link to the script among the frames, a link to the core; each case names
// some of them as outputs.
TEST(RetroRunOutputs, AnOutputOverAnInputIsRefusedBeforeAnythingIsWritten) {
  const std::string d = MakeTempDirectory("outputs");
  const std::string core = d + "/core.so";
  fs::copy_file(TestCorePath(), core);
  fs::create_symlink("core.so", d + "/core-link");
  WriteFile(d, "pads.txt", "1 0 A\n");
  ASSERT_EQ(RunRetroRun({core, "--frames", "2", "--save-state", d + "/s1"}).exit_status, 0);
  fs::create_directory(d + "/frames");
  ASSERT_EQ(link((d + "/pads.txt").c_str(), (d + "/frames/frame-000002.png").c_str()), 0);
  ASSERT_EQ(link((d + "/s1").c_str(), (d + "/s1-again").c_str()), 0);
  const std::string core_bytes = ReadWholeFile(core);
  const std::string state_bytes = ReadWholeFile(d + "/s1");
  const std::vector<std::string> names_before = Names(d);
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--load-state", d + "/s1", "--wav", d + "/s1"}, "--wav " + d + "/s1 would replace the state " + d + "/s1"},
      {{"--load-state", d + "/s1", "--wav", d + "/s1-again"},
       "--wav " + d + "/s1-again would replace the state " + d + "/s1"},
      {{"--input", d + "/pads.txt", "--save-state", d + "/./pads.txt"},
       "--save-state " + d + "/./pads.txt would replace the pad script " + d + "/pads.txt"},
      {{"--wav", d + "/core-link"}, "--wav " + d + "/core-link would replace the core " + core},
      {{"--wav", d + "/new", "--save-state", d + "/./new"},
       "--wav " + d + "/new and --save-state " + d + "/./new name one file"},
      {{"--input", d + "/pads.txt", "--png-dir", d + "/frames"},
       "the frame " + d + "/frames/frame-000002.png would replace the pad script " + d + "/pads.txt"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {core, "--frames", "3"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const RunResult run = RunRetroRun(arguments);
    EXPECT_EQ(run.exit_status, 2) << c.message;
    EXPECT_EQ(run.err, "retro-run: " + c.message + "\n");
    EXPECT_EQ(ReadWholeFile(core), core_bytes);
    EXPECT_EQ(ReadWholeFile(d + "/s1"), state_bytes);
    EXPECT_EQ(ReadWholeFile(d + "/pads.txt"), "1 0 A\n");
    EXPECT_THAT(Names(d), ElementsAreArray(names_before)) << "nothing written";
    EXPECT_THAT(Names(d + "/frames"), testing::ElementsAre("frame-000002.png"));
  }
  // Frames that the run does not write replace nothing; a state saved over
  // the state loaded continues the game.
  const RunResult continued = RunRetroRun({core, "--frames", "3", "--png-every", "3", "--input", d + "/pads.txt",
                                           "--png-dir", d + "/frames", "--load-state", d + "/s1", "--save-state",
                                           d + "/s1"});
  EXPECT_EQ(continued.exit_status, 0) << continued.err;
  EXPECT_NE(ReadWholeFile(d + "/s1"), state_bytes);
  EXPECT_EQ(ReadWholeFile(d + "/pads.txt"), "1 0 A\n");
}

// Each case's folder holds a state, a WAV file and the frames folder p/
// with a frame 3 of an earlier run, and links one frame file to another
// output. The run ends with exit status 2 before it writes the frame that
// would replace another output: what stands in the folder holds what it
// held, and a frame written through a link stays as it was written.
TEST(RetroRunOutputs, AnOutputOverAnotherOutputIsRefusedAndNothingIsOverwritten) {
  const std::string reference = MakeTempDirectory("reference");
  ASSERT_EQ(RunRetroRun({TestCorePath(), "--frames", "1", "--png-dir", reference}).exit_status, 0);
  const std::string frame_1 = ReadWholeFile(reference + "/frame-000001.png");
  struct Case {
    std::string name;
    std::string link;    // in p/
    std::string target;  // the link's text
    std::string state;   // --save-state, in the case's folder
    bool wav;            // --wav w.wav
    std::string clash;   // the message, "D" for the case's folder
    std::map<std::string, std::string> after;  // each file in the case's folder and what it holds
  };
  const std::map<std::string, std::string> untouched = {
      {"s.st", "earlier state"}, {"w.wav", "earlier sound"}, {"p/frame-000003.png", "earlier frame 3"}};
  const Case cases[] = {
      {"a frame linked to the state", "frame-000002.png", "../s.st", "s.st", true,
       "the frame D/p/frame-000002.png would replace the state to save D/s.st", untouched},
      {"a frame linked to the state not yet saved", "frame-000002.png", "../new.st", "new.st", true,
       "the frame D/p/frame-000002.png would replace the state to save D/new.st", untouched},
      {"a frame linked to the WAV file", "frame-000002.png", "../w.wav", "s.st", true,
       "the frame D/p/frame-000002.png would replace the WAV file D/w.wav", untouched},
      {"a frame linked to another frame", "frame-000001.png", "frame-000003.png", "s.st", true,
       "the frames D/p/frame-000001.png and D/p/frame-000003.png name one file", untouched},
      {"a frame linked to a frame not yet written", "frame-000001.png", "frame-000002.png", "s.st", false,
       "the frame D/p/frame-000002.png would replace the frame D/p/frame-000001.png",
       {{"s.st", "earlier state"}, {"p/frame-000002.png", frame_1}, {"p/frame-000003.png", "earlier frame 3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string d = MakeTempDirectory(c.name);
    fs::create_directory(d + "/p");
    for (const auto& [name, bytes] : untouched) WriteWholeFile(d + "/" + name, bytes);
    fs::create_symlink(c.target, d + "/p/" + c.link);
    std::vector<std::string> arguments = {TestCorePath(), "--frames", "3", "--png-dir", d + "/p",
                                          "--save-state", d + "/" + c.state};
    if (c.wav) arguments.insert(arguments.end(), {"--wav", d + "/w.wav"});
    const RunResult run = RunRetroRun(arguments);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_THAT(run.err, testing::HasSubstr("retro-run: " + std::regex_replace(c.clash, std::regex("D/"), d + "/") +
                                            "\n"));
    for (const auto& [name, bytes] : c.after) EXPECT_TRUE(ReadWholeFile(d + "/" + name) == bytes) << name;
    EXPECT_FALSE(fs::exists(d + "/new.st"));
  }
}

}  // namespace
}  // namespace retrorun
