// Save states: their size, the round trip that brings a game back exactly,
// and states that are refused with the running game left as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine_memory.h"
#include "fake_front_end.h"
#include "retro_run_process.h"
#include "save_state_format.h"

namespace blastra::testing {
namespace {

using namespace layout;

using State = std::vector<uint8_t>;

// Uses EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
// value.
State save() {
  State state(retro_serialize_size());
  EXPECT_TRUE(retro_serialize(state.data(), state.size()));
  return state;
}

// Returns a copy, so frames run later do not change what a test compares against.
State save_block() {
  const uint8_t* block = engine_memory() + saveBlock.offset;
  return State(block, block + saveBlock.size);
}

// Writes the value low byte first over the variable's bytes in a saved state. Variable offsets
// count from the start of engine memory while a state starts with the save block, so the block's
// offset is taken off. As a uint32_t, 600 (0x258) becomes the bytes 0x58, 0x02, 0, 0.
template <typename T>
void put(State& state, Var<T> var, uint32_t value) {
  for (size_t i = 0; i < sizeof(T); ++i) state[var.offset - saveBlock.offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The size must be known before an engine exists, while saving and loading must fail until then. A
// buffer one byte too small is refused as well.
TEST(SaveState, SizeIs18406BeforeAndAfterInit) {
  EXPECT_EQ(retro_serialize_size(), 18406u);
  State state(18406);
  EXPECT_FALSE(retro_serialize(state.data(), state.size())) << "no engine yet";
  EXPECT_FALSE(retro_unserialize(state.data(), state.size())) << "no engine yet";
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  EXPECT_EQ(retro_serialize_size(), 18406u);
  EXPECT_FALSE(front_end.Logged("retro_serialize_size returning hardcoded value.\n"));
  State small(18405);
  EXPECT_FALSE(retro_serialize(small.data(), small.size()));
}

// The part after the block is 8 * 13 = 104 bytes, which leaves 18302 bytes for the block itself.
TEST(SaveState, StateHoldsTheBlockThenThirteenBytesPerComputerPlayer) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  front_end.RunFrames(30);
  State state = save();
  EXPECT_EQ(State(state.begin(), state.begin() + SIZE_SER), save_block());
  EXPECT_EQ(state.size() - SIZE_SER, 8u * 13u);
}

// Plays the 400 frames after the save twice, once straight on and once from the loaded state, and
// expects the same block and the same middle pixel. Anything that steers the game but is not in
// the state would make the two runs drift apart.
TEST(SaveState, RoundTripBringsTheGameBackExactly) {
  const int kSaveFrame = 700;
  const int kFramesAfter = 400;
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  front_end.RunFrames(kSaveFrame);
  const State state = save();
  front_end.RunFrames(kFramesAfter);
  const State first = save_block();
  const uint32_t first_pixel = front_end.Pixel(160, 100);
  ASSERT_TRUE(retro_unserialize(state.data(), state.size()));
  // Compared before another frame runs, so this checks the load alone.
  EXPECT_EQ(save_block(), State(state.begin(), state.begin() + SIZE_SER));
  front_end.RunFrames(kFramesAfter);
  EXPECT_EQ(save_block(), first);
  EXPECT_EQ(front_end.Pixel(160, 100), first_pixel);
}

// The same round trip across processes: two new ones load one file and play 300 frames each.
// Nothing left in the saving process's memory can help them, so equal results must come from the
// file.
TEST(SaveState, RetroRunRoundTrip) {
  const std::string directory = MakeTempDirectory("states");
  const std::string saved = directory + "/saved.state";
  ASSERT_EQ(RunCore({"--frames", "500", "--save-state", saved}).exit_status, 0);
  for (const char* name : {"/first.state", "/second.state"}) {
    RunResult run = RunCore({"--load-state", saved, "--frames", "300", "--save-state", directory + name});
    ASSERT_EQ(run.exit_status, 0) << run.err;
  }
  const std::string first = ReadWholeFile(directory + "/first.state");
  ASSERT_EQ(first.size(), 18406u);
  EXPECT_EQ(first, ReadWholeFile(directory + "/second.state"));
  EXPECT_NE(first, ReadWholeFile(saved)) << "the game moved on after the load";
}

// One way to spoil a good state, with the exact log line the refusal must give.
struct Corruption {
  const char* name;
  std::function<void(State&)> change;
  const char* logged;
};

TEST(SaveState, BrokenStatesAreRefusedAndTheGameGoesOn) {
  // Some cases set a second variable to make the spoiled one matter. With 4 players, 5 monsters
  // make 9, one more than the 8 slots. The demo pointer is spoiled with the demo flag set, and the
  // control code with one player, through the first element of the array.
  const Corruption cases[] = {
      {"one byte short", [](State& s) { s.pop_back(); }, "retro_unserialize error 18405/18406\n"},
      {"one byte long", [](State& s) { s.push_back(0); }, "retro_unserialize error 18407/18406\n"},
      {"resume point 7", [](State& s) { put(s, resumePoint, 7); },
       "retro_unserialize: state refused, resumePoint 7 is out of range\n"},
      {"nine players", [](State& s) { put(s, playerCount, 9); },
       "retro_unserialize: state refused, playerCount 9 is out of range\n"},
      {"monsters past the slots", [](State& s) { put(s, playerCount, 4), put(s, monsterCount, 5); },
       "retro_unserialize: state refused, monsterCount 5 is out of range\n"},
      {"join index", [](State& s) { put(s, aiJoinCount, 200); },
       "retro_unserialize: state refused, aiJoinCount 200 is out of range\n"},
      {"bomb count", [](State& s) { put(s, bombCount, 248); },
       "retro_unserialize: state refused, bombCount 248 is out of range\n"},
      {"level", [](State& s) { put(s, levelIndex, 8); },
       "retro_unserialize: state refused, levelIndex 8 is out of range\n"},
      {"demo index", [](State& s) { put(s, demoIndex, 64); },
       "retro_unserialize: state refused, demoIndex 64 is out of range\n"},
      {"demo outside the heap", [](State& s) { put(s, demoFlag, 1), put(s, demoPointer, 0x7FFFFFF0); },
       "retro_unserialize: state refused, demoPointer 2147483632 is out of range\n"},
      {"control code", [](State& s) { put(s, playerCount, 1), put(s, Var<uint32_t>{controlCode.offset}, 600); },
       "retro_unserialize: state refused, controlCode 600 is out of range\n"},
  };
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  front_end.RunFrames(50);
  const State good = save();
  for (const Corruption& c : cases) {
    // Each case starts from the good state again, so only its own change can cause the refusal.
    State broken = good;
    c.change(broken);
    // Taken anew for each case, because the game moves on by a frame at the end of every pass.
    const State before = save_block();
    front_end.ClearLog();
    EXPECT_FALSE(retro_unserialize(broken.data(), broken.size())) << c.name;
    EXPECT_TRUE(front_end.Logged(c.logged)) << c.name;
    EXPECT_EQ(save_block(), before) << c.name;
    // An unchanged block is not enough: the engine must also still be able to run a frame after
    // the refusal.
    const uint32_t frame = get(frameNumber);
    front_end.RunFrames(1);
    EXPECT_NE(get(frameNumber), frame) << c.name << ": the game goes on";
  }
  // The unspoiled state still loads, so the refusals above came from the changes.
  EXPECT_TRUE(retro_unserialize(good.data(), good.size()));
}

TEST(SaveState, RetroRunReportsARefusedState) {
  const std::string directory = MakeTempDirectory("states");
  const std::string path = directory + "/seven.state";
  ASSERT_EQ(RunCore({"--frames", "20", "--save-state", path}).exit_status, 0);
  std::string bytes = ReadWholeFile(path);
  // The file starts with the save block, so an offset within the block is also the offset in the
  // file.
  bytes[resumePoint.offset - saveBlock.offset] = 7;
  WriteWholeFile(path, bytes);
  RunResult run = RunCore({"--load-state", path, "--frames", "20"});
  EXPECT_NE(run.exit_status, 0);
  EXPECT_NE(run.err.find("[ERROR] retro_unserialize: state refused, resumePoint 7 is out of range"), std::string::npos)
      << run.err;
}

// The check must let every state of a real game through: title, menu,
// demos and the screens between them.
TEST(SaveState, EveryStateOfALongRunIsAccepted) {
  // Covers 240 * 50 = 12000 frames. Each state is loaded right after it is saved, so the run also
  // carries on from restored states throughout.
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  for (int step = 0; step < 240; ++step) {
    front_end.RunFrames(50);
    State state = save();
    ASSERT_TRUE(retro_unserialize(state.data(), state.size())) << "frame " << 50 * (step + 1);
  }
}

}  // namespace
}  // namespace blastra::testing
