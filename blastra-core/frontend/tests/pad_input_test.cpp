// Pads: which key byte each button presses, through bit masks and through
// one state call per button, and the SELECT, START and any-key rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accessors.h"
#include "engine_memory.h"
#include "fake_front_end.h"
#include "pad_input.h"
#include "retro_run_process.h"

namespace blastra::testing {
namespace {

using namespace layout;

// Each player has a group of seven key bytes: group 2, byte 4 lies 18 bytes into the table. The
// computer players' table below has the same layout.
uint8_t human_key(int group, int byte) { return peek<uint8_t>(humanKeys.offset + 7 * group + byte); }
uint8_t ai_key(int group, int byte) { return peek<uint8_t>(aiKeys.offset + 7 * group + byte); }

struct ButtonCase {
  int button;
  int key_byte;  // -1: no key byte
};

// A and R share byte 5 and X and L share byte 6, so two buttons can press one key. The buttons
// with -1 must leave the whole group at zero.
const ButtonCase kButtons[] = {
    {RETRO_DEVICE_ID_JOYPAD_UP, 0},   {RETRO_DEVICE_ID_JOYPAD_RIGHT, 1}, {RETRO_DEVICE_ID_JOYPAD_LEFT, 2},
    {RETRO_DEVICE_ID_JOYPAD_DOWN, 3}, {RETRO_DEVICE_ID_JOYPAD_B, 4},     {RETRO_DEVICE_ID_JOYPAD_A, 5},
    {RETRO_DEVICE_ID_JOYPAD_R, 5},    {RETRO_DEVICE_ID_JOYPAD_X, 6},     {RETRO_DEVICE_ID_JOYPAD_L, 6},
    {RETRO_DEVICE_ID_JOYPAD_Y, -1},   {RETRO_DEVICE_ID_JOYPAD_L2, -1},   {RETRO_DEVICE_ID_JOYPAD_R2, -1},
    {RETRO_DEVICE_ID_JOYPAD_L3, -1},  {RETRO_DEVICE_ID_JOYPAD_R3, -1},
};

// The seven key bytes of port 2's group after one frame with `mask` held;
// the pad is read before the engine frame, so the bytes stand after it.
std::string group_after(FakeFrontEnd& front_end, uint16_t mask) {
  front_end.SetButtons(2, mask);
  front_end.RunFrames(1);
  std::string bytes;
  // A byte is shown as its digit, so a stored value other than 0 or 1 also makes the comparison
  // fail.
  for (int byte = 0; byte < 7; ++byte) bytes += static_cast<char>('0' + human_key(2, byte));
  return bytes;
}

// The parameter says whether the front end offers bit masks; the core has to behave the same
// either way.
class PadPaths : public ::testing::TestWithParam<bool> {};

TEST_P(PadPaths, EachButtonPressesItsKeyByteAndReleasesIt) {
  FrontEndSettings settings;
  settings.bitmasks = GetParam();
  FakeFrontEnd front_end(settings);
  ASSERT_TRUE(front_end.Start());
  EXPECT_EQ(pad_input_bitmasks(), GetParam());
  for (const ButtonCase& c : kButtons) {
    std::string expected = "0000000";
    // LEFT, for example, has byte 2 and expects "0010000".
    if (c.key_byte >= 0) expected[static_cast<size_t>(c.key_byte)] = '1';
    EXPECT_EQ(group_after(front_end, static_cast<uint16_t>(1u << c.button)), expected) << "button " << c.button;
    // The release is checked after each button so that the next case starts from an empty group
    // and a stuck key cannot hide behind it.
    EXPECT_EQ(group_after(front_end, 0), "0000000") << "button " << c.button << " released";
  }
}

INSTANTIATE_TEST_SUITE_P(BitmaskAndPerButton, PadPaths, ::testing::Bool());

TEST(PadInput, AMaskOfBAndStartPressesBombAndStart) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  // Calls the input step directly, without running a frame. The arguments are the button, the
  // player, pressed or released, and whether the computer players' table is meant.
  blastra_update_input(RETRO_DEVICE_ID_JOYPAD_B, 0, 1, 0);
  blastra_update_input(RETRO_DEVICE_ID_JOYPAD_START, 0, 1, 0);
  EXPECT_EQ(human_key(0, 4), 1);
  EXPECT_EQ(get(startFlag), 1);
  EXPECT_EQ(get(anyKeyFlag), 1);
  blastra_update_input(RETRO_DEVICE_ID_JOYPAD_START, 0, 0, 0);
  EXPECT_EQ(get(startFlag), 1) << "a release never touches startFlag";
}

TEST(PadInput, ComputerPlayersPressInTheirOwnTable) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  blastra_update_input(RETRO_DEVICE_ID_JOYPAD_LEFT, 3, 1, 1);
  EXPECT_EQ(ai_key(3, 2), 1);
  EXPECT_EQ(human_key(3, 2), 0);
  // Player 8 is one past the last and -1 one before the first; both must be dropped before an
  // offset is worked out from them.
  blastra_update_input(RETRO_DEVICE_ID_JOYPAD_LEFT, 8, 1, 1);
  blastra_update_input(RETRO_DEVICE_ID_JOYPAD_LEFT, -1, 1, 0);
  // Byte 58 is where LEFT of a ninth group would land.
  EXPECT_EQ(peek<uint8_t>(keyTables.offset + 7 * 8 + 2), 0) << "players outside 0..7 press nothing";
}

TEST(PadInput, HeldSelectAddsOneComputerPlayerAndFollowsItsPort) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  set(playerCount, 1);
  const uint8_t joined = get(aiJoinCount);
  blastra_update_input(RETRO_DEVICE_ID_JOYPAD_SELECT, 0, 1, 0);
  EXPECT_EQ(get(aiJoinCount), joined + 1);
  // With one player the next free slot is 1, and byte 5 is its action key.
  EXPECT_EQ(ai_key(1, 5), 1) << "the next free slot presses its action key";
  blastra_update_input(RETRO_DEVICE_ID_JOYPAD_SELECT, 1, 1, 0);
  EXPECT_EQ(get(aiJoinCount), joined + 1) << "a second SELECT adds none";
  // Only the port whose SELECT added the computer player can end the hold. Port 1's press was
  // ignored, so its release must not let the still held port 0 add another.
  blastra_update_input(RETRO_DEVICE_ID_JOYPAD_SELECT, 1, 0, 0);
  blastra_update_input(RETRO_DEVICE_ID_JOYPAD_SELECT, 0, 1, 0);
  EXPECT_EQ(get(aiJoinCount), joined + 1) << "port 1's release left the hold set";
  blastra_update_input(RETRO_DEVICE_ID_JOYPAD_SELECT, 0, 0, 0);
  // Nothing is held any more, so port 1 now counts as a new press and brings the total to two.
  blastra_update_input(RETRO_DEVICE_ID_JOYPAD_SELECT, 1, 1, 0);
  EXPECT_EQ(get(aiJoinCount), joined + 2) << "port 0's release cleared it";
}

TEST(PadInput, JoinCountStaysInsideTheJoinCodes) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  set(playerCount, 8);
  // The counter is a single byte, so 300 presses would wrap it if nothing stopped it. With eight
  // players there is no free slot either, and byte 61 would be the action key of a ninth group.
  for (int press = 0; press < 300; ++press) {
    blastra_update_input(RETRO_DEVICE_ID_JOYPAD_SELECT, 0, 1, 0);
    blastra_update_input(RETRO_DEVICE_ID_JOYPAD_SELECT, 0, 0, 0);
  }
  EXPECT_LT(get(aiJoinCount), aiJoinCodes.count);
  EXPECT_EQ(peek<uint8_t>(aiKeys.offset + 7 * 8 + 5), 0) << "no ninth group is pressed";
}

TEST(PadInput, StartAndSelectOfTwoPortsEscapeAndEndTheCoreInTheMenu) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  ASSERT_TRUE(inTheMenu());
  // START and SELECT come from different pads, so the rule has to combine the ports and not look
  // at one pad at a time.
  front_end.SetButtons(3, 1u << RETRO_DEVICE_ID_JOYPAD_START);
  front_end.SetButtons(0, 1u << RETRO_DEVICE_ID_JOYPAD_SELECT);
  front_end.RunFrames(1);
  EXPECT_EQ(get(exitRequested), 1);
  EXPECT_TRUE(front_end.shutdown_requested());
  EXPECT_TRUE(front_end.Logged("Exit.\n"));
}

TEST(PadInput, RetroRunScriptWithStartAndSelectEndsTheCore) {
  const std::string directory = MakeTempDirectory("script");
  // A script line gives the frame, the port and the buttons held from then on. Both presses fall
  // in frame 30, well before the limit of 100.
  WriteWholeFile(directory + "/pads", "30 3 START\n30 0 SELECT\n");
  RunResult run = RunCore({"--frames", "100", "--input", directory + "/pads"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_NE(run.err.find("the core asked to shut down in frame 30"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("[INFO] Exit."), std::string::npos) << run.err;
}

// A session of joining, adding a computer player and starting a match ends
// in the same state whether retro-run answers pads by mask or by button.
TEST(PadInput, RetroRunBitmaskAndPerButtonSessionsAgree) {
  const std::string directory = MakeTempDirectory("session");
  // A dash releases the pad, so the first A is held from frame 60 until frame 62.
  WriteWholeFile(directory + "/pads",
                 "60 0 A\n62 0 -\n100 0 B\n102 0 -\n140 0 SELECT\n142 0 -\n200 0 START\n202 0 -\n"
                 "260 0 RIGHT\n300 0 DOWN,B\n310 0 -\n");
  for (const char* name : {"/mask.state", "/buttons.state"}) {
    std::vector<std::string> arguments = {"--frames", "330", "--input", directory + "/pads", "--save-state",
                                          directory + name};
    // Only the second run answers button by button; the script and the frame count stay the same.
    if (std::string(name) == "/buttons.state") arguments.push_back("--no-bitmasks");
    RunResult run = RunCore(arguments);
    ASSERT_EQ(run.exit_status, 0) << run.err;
  }
  const std::string mask = ReadWholeFile(directory + "/mask.state");
  // The size is checked first, because two empty or cut-off files would also compare equal.
  ASSERT_EQ(mask.size(), 18406u);
  EXPECT_EQ(mask, ReadWholeFile(directory + "/buttons.state"));
}

TEST(PadInput, APressDuringTheTitleSetsTheLatchForGood) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  // The press below counts for the latch only while the title is still counting down.
  ASSERT_NE(get(titleCountdown), 0u) << "the title counts down after start-up";
  EXPECT_FALSE(pad_latch());
  front_end.SetButtons(1, 1u << RETRO_DEVICE_ID_JOYPAD_A);
  front_end.RunFrames(1);
  // The pad is released and one more frame runs, so the latch has to hold without the button.
  front_end.SetButtons(1, 0);
  front_end.RunFrames(1);
  EXPECT_TRUE(pad_latch());
}

}  // namespace
}  // namespace blastra::testing
