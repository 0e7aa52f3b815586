// retro-run as a program: a full run of the test core, its outputs, save
// states and the command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "TestFiles.h"
#include "run_helpers.h"

namespace retrorun {
namespace {

using testing::HasSubstr;

// Reads four bytes from the highest down, so 58 02 00 00 (hex) gives 0x258 = 600. The cast to
// uint8_t keeps a byte of 0x80 or more from being sign-extended and spoiling the higher bits.
// There is no range check: at + 3 must lie inside the string, which is why callers assert the size
// first.
uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// One long run with its outputs switched on together. The messages follow the core from setup to
// deinit, then the pictures and the sound file are compared with values worked out from the core's
// own drawing and sound code.
TEST(RetroRun, RunsTheTestCoreFor600FramesWithPicturesSoundAndPads) {
  const std::string directory = MakeTempDirectory("full");
  // Each script line holds from its frame on: port 0 presses RIGHT and A in frame 10, port 1
  // presses L3 in frame 20, and "-" lets go of everything on port 0 in frame 30.
  const std::string script = WriteFile(directory, "pads.txt", "10 0 RIGHT,A\n20 1 L3\n30 0 -\n");
  const std::string png_directory = directory + "/frames";
  const std::string wav = directory + "/sound.wav";
  const RunResult run = RunRetroRun({TestCorePath(), "--frames", "600", "--input", script, "--png-dir",
                                     png_directory, "--png-every", "60", "--wav", wav, "--save-dir", directory,
                                     "--system-dir", directory + "/system"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("[INFO] rrtest: set_environment 1: log=yes no-game=yes variables=yes vfs=3\n"));
  EXPECT_THAT(run.err, HasSubstr("[INFO] rrtest: init: bitmasks=yes\n"));
  // Both folders must reach the core exactly as given. The system folder is never created here, so
  // its path is passed on without having to exist.
  EXPECT_THAT(run.err, HasSubstr("rrtest: load: content=none xrgb8888=yes descriptors=yes save-dir=" + directory +
                                 " system-dir=" + directory + "/system\n"));
  EXPECT_THAT(run.err, HasSubstr("retro-run: input port 0 joypad START: Start\n"));
  EXPECT_THAT(run.err, HasSubstr("retro-run: input port 0 joypad A: Jump\n"));
  EXPECT_THAT(run.err, HasSubstr("rrtest: variable rrtest_color=red\n"));
  // The core asks for this key without having declared it, and must get no value.
  EXPECT_THAT(run.err, HasSubstr("rrtest: variable rrtest_undeclared=(none)\n"));
  EXPECT_THAT(run.err, HasSubstr("rrtest: vfs v3 check: ok\n"));
  EXPECT_THAT(run.err, HasSubstr("rrtest: port 0 device 1\n"));
  EXPECT_THAT(run.err, HasSubstr("rrtest: frame 10: port 0 buttons 0x0180 (mask)\n"));
  // L3 has id 14, and 1<<14 is 0x4000. The core prints a pad only when its buttons change, so port
  // 0 gets no new line in this frame although it still holds RIGHT and A.
  EXPECT_THAT(run.err, HasSubstr("rrtest: frame 20: port 1 buttons 0x4000 (mask)\n"));
  EXPECT_THAT(run.err, HasSubstr("rrtest: frame 30: port 0 buttons 0x0000 (mask)\n"));
  // 160 pixels of 4 bytes make 640. The word "framebuffer" shows that the core drew into memory
  // the program offered and not into its own picture.
  EXPECT_THAT(run.err, HasSubstr("rrtest: frame 1: framebuffer pitch 640\n"));
  EXPECT_THAT(run.err, HasSubstr("rrtest: unload\n"));
  EXPECT_THAT(run.err, HasSubstr("rrtest: deinit after frame 600\n"));
  // The speed summary goes to stdout while the messages above go to stderr. The expression must
  // match the whole of stdout, so any further output there fails the test.
  EXPECT_THAT(run.out, testing::MatchesRegex("retro-run: 600 frames in [0-9.]+ s: [0-9.]+ frames per second\n"));

  std::vector<std::string> pngs;
  for (const auto& entry : std::filesystem::directory_iterator(png_directory))
    pngs.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no fixed order. The zero-padded frame numbers make
  // the order by name the same as the order by number.
  std::sort(pngs.begin(), pngs.end());
  // 600 frames with one picture every 60 make 10, the first from frame 60 and not from frame 1.
  ASSERT_EQ(pngs.size(), 10u);
  EXPECT_EQ(pngs.front(), "frame-000060.png");
  EXPECT_EQ(pngs.back(), "frame-000600.png");
  const DecodedPng last = DecodePng(png_directory + "/frame-000600.png");
  ASSERT_TRUE(last.ok);
  EXPECT_EQ(last.width, 160u);
  EXPECT_EQ(last.height, 120u);
  EXPECT_EQ(last.Pixel(0, 0), 0xFF0000u);
  // The frame number is stored as a colour, 600 = 0x000258, and comes back unchanged because PNG
  // is lossless. Any colour conversion on the way would show up here.
  EXPECT_EQ(last.Pixel(1, 0), 600u) << "the frame number the core drew";
  EXPECT_EQ(last.Pixel(159, 119), 0xFF0000u);
  // The file utility gives a second opinion, independent of the libpng decoder used above.
  EXPECT_THAT(DescribeFile(png_directory + "/frame-000600.png"), HasSubstr("PNG image data, 160 x 120"));

  const std::string sound = ReadWholeFile(wav);
  // A 44-byte header, then 600 frames of 800 stereo pairs of 4 bytes: 1,920,000 bytes of sound and
  // 1,920,044 in all. The reads below rely on this size.
  ASSERT_EQ(sound.size(), 44u + 600u * 800u * 4u);
  EXPECT_EQ(sound.substr(0, 4), "RIFF");
  // In a WAV header the size at byte 4 leaves out the first 8 bytes, the rate is at byte 24, and
  // the size of the sound data is at byte 40.
  EXPECT_EQ(Le32(sound, 4), sound.size() - 8);
  EXPECT_EQ(Le32(sound, 24), 48000u);
  EXPECT_EQ(Le32(sound, 40), 600u * 800u * 4u);
  // Le32 takes in a left and a right sample together. The cast to int16_t keeps the low half,
  // which is the left one.
  EXPECT_EQ(static_cast<int16_t>(Le32(sound, 44)), -6000) << "first sample";
  // The core changes sign every 50 pairs, so pair 50, at byte 44 + 200 = 244, is the first high
  // one. A full period of 100 pairs at 48000 Hz is 480 Hz.
  EXPECT_EQ(static_cast<int16_t>(Le32(sound, 44 + 50 * 4)), 6000) << "after half a period";
  const std::string description = DescribeFile(wav);
  EXPECT_THAT(description, HasSubstr("WAVE audio"));
  EXPECT_THAT(description, HasSubstr("stereo 48000 Hz"));
}

// The state is saved by one process and loaded by another, so nothing but the file can carry the
// frame counter over.
TEST(RetroRun, SaveStatesRoundTripThroughFiles) {
  const std::string directory = MakeTempDirectory("states");
  const std::string state = directory + "/state.bin";
  const RunResult save = RunRetroRun({TestCorePath(), "--frames", "100", "--save-state", state});
  ASSERT_EQ(save.exit_status, 0) << save.err;
  const std::string bytes = ReadWholeFile(state);
  // The core's state is 4 bytes of mark, the frame counter at byte 4 and port 0's buttons at byte
  // 8.
  ASSERT_EQ(bytes.size(), 12u);
  EXPECT_EQ(Le32(bytes, 4), 100u);

  const RunResult load = RunRetroRun(
      {TestCorePath(), "--frames", "1", "--load-state", state, "--png-dir", directory + "/frames"});
  ASSERT_EQ(load.exit_status, 0) << load.err;
  EXPECT_THAT(load.err, HasSubstr("rrtest: state loaded: frame 100\n"));
  // The picture is named by the frames of this run, so it is number 1, although the core itself
  // draws frame 101.
  const DecodedPng frame = DecodePng(directory + "/frames/frame-000001.png");
  ASSERT_TRUE(frame.ok);
  // The core raises its counter before it draws, so the first frame after loading 100 shows 101.
  EXPECT_EQ(frame.Pixel(1, 0), 101u) << "the core went on from the loaded frame";
}

// Three ways to fail: a state the core refuses, one that cannot be read, and one that cannot be
// written. Each must exit with 1 and give a reason.
TEST(RetroRun, BadStatesFailTheRun) {
  const std::string directory = MakeTempDirectory("bad-states");
  // Three bytes can never be a state, as the core accepts exactly 12.
  const std::string short_state = WriteFile(directory, "short.bin", "RRT");
  const RunResult refused = RunRetroRun({TestCorePath(), "--frames", "1", "--load-state", short_state});
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_THAT(refused.err, HasSubstr("rrtest: state refused: 3 bytes\n"));
  EXPECT_THAT(refused.err, HasSubstr("retro-run: the core refused the state in " + short_state + "\n"));
  // Frame 0 shows that no frame ran after the refusal.
  EXPECT_THAT(refused.err, HasSubstr("rrtest: deinit after frame 0\n")) << "the core is still shut down";

  const RunResult missing = RunRetroRun({TestCorePath(), "--load-state", directory + "/none.bin"});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_THAT(missing.err, HasSubstr("retro-run: cannot read the state " + directory + "/none.bin: No such file or directory\n"));

  // The message names the folder and not the file, because the folder is what does not exist.
  const RunResult unwritable =
      RunRetroRun({TestCorePath(), "--frames", "1", "--save-state", directory + "/no/such/dir/state.bin"});
  EXPECT_EQ(unwritable.exit_status, 1);
  EXPECT_THAT(unwritable.err,
              HasSubstr("retro-run: cannot write into " + directory + "/no/such/dir: No such file or directory\n"));
}

// A frame or a state that cannot be written whole (a full disk) fails the
// run with the system's reason and leaves the file of an earlier run as it
// was, with no partial file beside it.
TEST(RetroRun, OutputsThatCannotBeWrittenKeepTheEarlierFilesWhole) {
  // The same two command lines are run twice, first normally to make the earlier files and then
  // under a file-size limit of 0.
  const std::string directory = MakeTempDirectory("full-disk");
  const std::string frames = directory + "/frames";
  const std::string frame = frames + "/frame-000001.png";
  const std::string state = directory + "/state.bin";
  // One frame is enough for each output. Pictures and states get separate runs, so each failure is
  // seen with its own message and exit status.
  const std::vector<std::string> png_run = {TestCorePath(), "--frames", "1", "--png-dir", frames};
  const std::vector<std::string> state_run = {TestCorePath(), "--frames", "1", "--save-state", state};
  ASSERT_EQ(RunRetroRun(png_run).exit_status, 0);
  ASSERT_EQ(RunRetroRun(state_run).exit_status, 0);
  const std::string earlier_frame = ReadWholeFile(frame);
  const std::string earlier_state = ReadWholeFile(state);
  // Reading a file that does not exist also gives an empty string, so without these two checks the
  // comparisons below could pass with no file there at all.
  ASSERT_FALSE(earlier_frame.empty());
  ASSERT_FALSE(earlier_state.empty());

  const RunResult png = RunRetroRunOnAFullDisk(png_run);
  EXPECT_EQ(png.exit_status, 1);
  EXPECT_THAT(png.err, HasSubstr("retro-run: cannot write " + frame + ": File too large\n"));
  EXPECT_EQ(ReadWholeFile(frame), earlier_frame);
  const RunResult saved = RunRetroRunOnAFullDisk(state_run);
  EXPECT_EQ(saved.exit_status, 1);
  EXPECT_THAT(saved.err, HasSubstr("retro-run: cannot write " + state + ": File too large\n"));
  EXPECT_EQ(ReadWholeFile(state), earlier_state);
  // The picture and the state lie in different folders, so both are searched. The whole path is
  // compared, so no folder name used by this test may contain "partial".
  for (const std::string& folder : {directory, frames}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_THAT(entry.path().string(), testing::Not(HasSubstr("partial")));
  }
}

// A script with a bad line, a missing script, a missing core and a core file that is no library
// each end the run with status 1.
TEST(RetroRun, BadInputFilesFailTheRunWithTheirReason) {
  const std::string directory = MakeTempDirectory("bad-input");
  const std::string script = WriteFile(directory, "pads.txt", "1 0 START\n2 0 JUMP\n");
  const RunResult bad_script = RunRetroRun({TestCorePath(), "--input", script});
  EXPECT_EQ(bad_script.exit_status, 1);
  EXPECT_THAT(bad_script.err, HasSubstr("retro-run: " + script + " line 2: unknown button 'JUMP'\n"));

  const RunResult no_script = RunRetroRun({TestCorePath(), "--input", directory + "/none.txt"});
  EXPECT_EQ(no_script.exit_status, 1);
  EXPECT_THAT(no_script.err, HasSubstr("cannot read the pad script"));

  const RunResult no_core = RunRetroRun({directory + "/none.so"});
  EXPECT_EQ(no_core.exit_status, 1);
  EXPECT_THAT(no_core.err, HasSubstr("cannot load the core"));

  // The file exists and can be read, so this failure comes from loading it as a library and not
  // from a missing path.
  const std::string not_a_core = WriteFile(directory, "text.so", "not a shared object");
  const RunResult bad_core = RunRetroRun({not_a_core});
  EXPECT_EQ(bad_core.exit_status, 1);
  EXPECT_THAT(bad_core.err, HasSubstr("cannot load the core"));
}

// Pad scripts and states are read only from regular files of a sensible
// size: a folder, a FIFO with no writer or an endless device (the folder's
// own, with the numbers of the machine's zero device) fail the run with the
// reason instead of aborting, blocking or eating all memory.
TEST(RetroRun, InputsThatAreNoRegularFilesFailTheRunWithTheReason) {
  // This folder is itself the first bad input, and also holds the FIFO and the device.
  const std::string directory = MakeTempDirectory("unreadable");
  const std::string fifo = directory + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = directory + "/zero";
  // An empty answer means the device was made. Otherwise the text is the reason it could not be,
  // and it is used in the skip message at the end.
  const std::string no_device = mivu::test_files::MakeCharacterDevice(zero, 1, 5);
  struct Case {
    std::string path;
    std::string reason;
  };
  std::vector<Case> cases = {
      {directory, "is a folder"},
      {fifo, "is not a regular file"},
      {directory + "/none", "No such file or directory"},
  };
  if (no_device.empty()) cases.push_back({zero, "is not a regular file"});
  // Each path is tried both as pad script and as state, so the two options must refuse it for the
  // same reason.
  for (const Case& c : cases) {
    const RunResult script = RunRetroRun({TestCorePath(), "--frames", "1", "--input", c.path});
    EXPECT_EQ(script.exit_status, 1) << c.path;
    EXPECT_THAT(script.err, HasSubstr("retro-run: cannot read the pad script " + c.path + ": " + c.reason + "\n"));
    const RunResult state = RunRetroRun({TestCorePath(), "--frames", "1", "--load-state", c.path});
    EXPECT_EQ(state.exit_status, 1) << c.path;
    EXPECT_THAT(state.err, HasSubstr("retro-run: cannot read the state " + c.path + ": " + c.reason + "\n"));
  }
  // The file is stretched to 17<<20 = 17,825,792 bytes without writing its contents here, which
  // puts it over the limit of 16,777,216 (16<<20).
  std::filesystem::resize_file(WriteFile(directory, "huge.txt", ""), 17 << 20);
  const RunResult huge = RunRetroRun({TestCorePath(), "--frames", "1", "--input", directory + "/huge.txt"});
  EXPECT_EQ(huge.exit_status, 1);
  EXPECT_THAT(huge.err, HasSubstr("huge.txt: is larger than 16777216 bytes\n"));
  // The skip comes last because it leaves the test at once, and by now the other inputs have been
  // checked.
  if (!no_device.empty()) GTEST_SKIP() << "the other inputs passed; no endless device: " << no_device;
}

// Useless settings bring a warning and leave the exit status at 0.
TEST(RetroRun, WarnsOfWhatCannotTakeEffect) {
  const std::string directory = MakeTempDirectory("warnings");
  // The two changes lie on either side of the boundary in a run of 10 frames: 11 comes too late
  // and is warned about, while 10 still counts and must not be mentioned.
  const RunResult run = RunRetroRun({TestCorePath(), "--frames", "10", "--set-at", "11:rrtest_color=blue",
                                     "--set-at", "10:rrtest_color=green", "--save-dir", directory + "/none"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("retro-run: warning: --set-at 11:rrtest_color=blue comes after the last frame (10) "
                                 "and is never applied\n"));
  EXPECT_THAT(run.err, testing::Not(HasSubstr("--set-at 10:")));
  EXPECT_THAT(run.err, HasSubstr("retro-run: warning: the save folder " + directory +
                                 "/none cannot be written: No such file or directory\n"));
  // RunRetroRun sends stderr to a file, so the program sees no terminal here.
  EXPECT_THAT(run.err, testing::Not(HasSubstr("frame 1 of 10"))) << "no progress when stderr is no terminal";
}

// Status 2 is kept for a wrong command line, apart from the 1 that a failed run gives. Help is a
// success and is printed to stdout.
TEST(RetroRun, HelpExplainsAndBadArgumentsExit2) {
  const RunResult help = RunRetroRun({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_THAT(help.out, HasSubstr("Usage: retro-run CORE.so [options]"));
  EXPECT_THAT(help.out, HasSubstr("--reenv"));

  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The core names need not exist, because a bad argument is reported before a core is loaded.
  // 1538 leaves 2 when divided by 4. 4000000000 is a multiple of 4 and fits in 32 bits, so it is
  // the upper limit that refuses it.
  const Case cases[] = {
      {{}, "no core given"},
      {{"a.so", "b.so"}, "only one core can be run"},
      {{"a.so", "--frames"}, "--frames needs a value"},
      {{"a.so", "--frames", "0"}, "--frames needs a whole number above 0, not '0'"},
      {{"a.so", "--frames", "ten"}, "--frames needs a whole number above 0, not 'ten'"},
      {{"a.so", "--png-every", "-3"}, "--png-every needs a whole number above 0"},
      {{"a.so", "--vfs", "4"}, "--vfs needs none, 1, 2 or 3, not '4'"},
      {{"a.so", "--refuse", "everything"}, "--refuse needs one of log, no-game,"},
      {{"a.so", "--set", "novalue"}, "--set needs KEY=VALUE, not 'novalue'"},
      {{"a.so", "--set", "=x"}, "--set needs KEY=VALUE"},
      {{"a.so", "--set-at", "x:k=v"}, "--set-at needs FRAME:KEY=VALUE, not 'x:k=v'"},
      {{"a.so", "--set-at", "5k=v"}, "--set-at needs FRAME:KEY=VALUE"},
      {{"a.so", "--wav", ""}, "--wav needs a non-empty value"},
      {{"a.so", "--framebuffer-pitch", "1538"}, "--framebuffer-pitch needs a multiple of 4, not 1538"},
      {{"a.so", "--framebuffer-pitch", "4000000000"}, "--framebuffer-pitch needs at most 32768, not 4000000000"},
      {{"a.so", "--fast"}, "unknown option '--fast'"},
  };
  for (const Case& c : cases) {
    const RunResult run = RunRetroRun(c.arguments);
    EXPECT_EQ(run.exit_status, 2) << c.message;
    // Some messages are only the beginning of what is printed, so a list such as the one of
    // --refuse can grow at its end without breaking the test.
    EXPECT_THAT(run.err, HasSubstr("retro-run: " + c.message)) << c.message;
    EXPECT_THAT(run.err, HasSubstr("Try 'retro-run --help'.")) << c.message;
  }
}

}  // namespace
}  // namespace retrorun
