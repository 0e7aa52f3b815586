// The libretro face in-process: save memory, save states, options, logging
// and a second retro_set_environment.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "board_helpers.h"
#include "core_log.h"
#include "core_options.h"
#include "fake_front_end.h"
#include "fake_vfs.h"
#include "game_random.h"
#include "game_rules.h"
#include "temp_directory.h"

namespace tilefuse_test {
namespace {

// The bit number is the joypad id: start is 3 and left is 6. The tests below write up and right as
// 1 << 4 and 1 << 7.
constexpr uint16_t kPadStart = 1 << 3;
constexpr uint16_t kPadLeft = 1 << 6;

std::vector<unsigned char> Serialize() {
  std::vector<unsigned char> state(retro_serialize_size());
  // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function that returns
  // void.
  EXPECT_TRUE(retro_serialize(state.data(), state.size()));
  return state;
}

TEST(TilefuseFrontEnd, SaveMemoryFetchedBeforeTheFirstFrameTakesOverPersistence) {
  const std::string directory = MakeTempDirectory("saves");
  FrontEndSettings settings;
  settings.save_directory = directory;
  {
    // The inner block destroys the front end, and so unloads the core, before the file check
    // below; a save written at unload would otherwise go unnoticed.
    FakeFrontEnd front_end(settings);
    ASSERT_TRUE(front_end.Load());
    EXPECT_EQ(retro_get_memory_size(RETRO_MEMORY_SAVE_RAM), 688u);
    // This fetch has to come before the first frame. It makes the front end the keeper of the
    // save, so the core neither looks for a file of its own nor writes one.
    void* memory = retro_get_memory_data(RETRO_MEMORY_SAVE_RAM);
    ASSERT_EQ(memory, game_data());
    EXPECT_EQ(retro_get_memory_data(RETRO_MEMORY_SAVE_RAM + 1), nullptr);
    front_end.Press({kPadStart, 0, 0});
    EXPECT_FALSE(front_end.Logged("No game data found"));
    EXPECT_FALSE(front_end.Logged("Loaded save file"));
  }
  EXPECT_FALSE(FileExists(directory + "/Tilefuse.srm"));
}

TEST(TilefuseFrontEnd, SaveMemoryWrittenByTheFrontEndIsRepairedBeforeUse) {
  FakeFrontEnd front_end({});
  ASSERT_TRUE(front_end.Load());
  auto* memory = static_cast<unsigned char*>(retro_get_memory_data(RETRO_MEMORY_SAVE_RAM));
  // The pattern breaks several fields at once. State sits at bytes 12 to 15, which become 199,
  // 236, 17 and 54, far outside the valid states, and the first cell's exponent starts with byte
  // 251.
  for (size_t index = 0; index < 688; ++index) memory[index] = static_cast<unsigned char>(index * 37 + 11);
  // The idle frame lets the core take the damaged memory in, and the left press then plays a move
  // on the repaired record.
  front_end.Press({0, kPadLeft, 0});
  EXPECT_TRUE(front_end.Logged("Repaired"));
  EXPECT_GE(game_get_state(), STATE_TITLE);
  EXPECT_LE(game_get_state(), STATE_PAUSED);
  for (int index = 0; index < kCellCount; ++index) EXPECT_LE(game_get_grid()[index].exponent, kMaxExponent);
}

TEST(TilefuseFrontEnd, SaveStateRoundTrip) {
  FakeFrontEnd front_end({});
  ASSERT_TRUE(front_end.Load());
  front_end.Press({kPadStart, 0, kPadLeft, 0});
  const std::vector<unsigned char> saved = Serialize();
  // The 688-byte record followed by 4 bytes of generator state.
  ASSERT_EQ(saved.size(), 692u);
  const Board board = GetBoard();
  const uint32_t generator = game_rng_state;
  // The generator is stored lowest byte first. The top byte is widened to unsigned before the
  // shift, since shifting an int by 24 could run into the sign bit.
  EXPECT_EQ(saved[688] | saved[689] << 8 | saved[690] << 16 | uint32_t{saved[691]} << 24, generator);

  front_end.Press({1 << 4, 0, 1 << 7, 0});  // up, right
  ASSERT_TRUE(retro_unserialize(saved.data(), saved.size()));
  EXPECT_EQ(GetBoard(), board);
  EXPECT_EQ(game_rng_state, generator);
  // Saving again must give the same bytes, which also covers the fields the checks above do not
  // name.
  EXPECT_EQ(Serialize(), saved);
}

// The generator starts from its fixed seed in every run, so the first board
// and the board after a reset are the same whenever the core is started.
TEST(TilefuseFrontEnd, EveryRunAndEveryResetDealsTheSameFirstBoard) {
  uint32_t generator[2];
  Board first[2];
  for (int run = 0; run < 2; ++run) {
    FakeFrontEnd front_end({});
    ASSERT_TRUE(front_end.Load());
    // Read before start is pressed, because dealing the first tiles advances the generator.
    generator[run] = game_rng_state;
    front_end.Press({kPadStart, 0});
    ASSERT_EQ(game_get_state(), STATE_PLAYING);
    first[run] = GetBoard();
    // These moves take the generator away from where it began, so the reset matches the first
    // board only if it seeds again.
    front_end.Press({0, kPadLeft, 0, 1 << 4, 0});
    retro_reset();
    // No frame runs after the reset: the new board has to be dealt by the reset itself.
    EXPECT_EQ(GetBoard(), first[run]) << "run " << run;
  }
  EXPECT_EQ(generator[0], generator[1]);
  EXPECT_EQ(first[0], first[1]);
}

TEST(TilefuseFrontEnd, RefusedSaveStatesLeaveTheRecord) {
  FakeFrontEnd front_end({});
  ASSERT_TRUE(front_end.Load());
  front_end.Press({kPadStart, 0});
  const std::vector<unsigned char> before = Serialize();
  // Ten bytes are far below the 692 of a state, so loading and saving must both refuse the buffer.
  std::vector<unsigned char> short_state(10, 0xFF);
  EXPECT_FALSE(retro_unserialize(short_state.data(), short_state.size()));
  EXPECT_FALSE(retro_serialize(short_state.data(), short_state.size()));

  std::vector<unsigned char> bad = before;
  // 40 lies above the largest exponent, 17, so the whole state is refused although every other
  // byte is good.
  bad[48] = 40;  // first cell's exponent
  EXPECT_FALSE(retro_unserialize(bad.data(), bad.size()));
  EXPECT_TRUE(front_end.Logged("Refused save state"));
  EXPECT_EQ(Serialize(), before);
}

TEST(TilefuseFrontEnd, SaveMemoryIsACopyUntilTheNextFrameAfterAStateLoad) {
  FakeFrontEnd front_end({});
  ASSERT_TRUE(front_end.Load());
  front_end.Run();
  const std::vector<unsigned char> state = Serialize();

  // Even a load that fails on its size switches the save memory over to a copy.
  unsigned char tiny[10] = {};
  EXPECT_FALSE(retro_unserialize(tiny, sizeof(tiny)));
  void* copy = retro_get_memory_data(RETRO_MEMORY_SAVE_RAM);
  EXPECT_NE(copy, game_data()) << "a failed load still blocks the save memory";

  ASSERT_TRUE(retro_unserialize(state.data(), state.size()));
  copy = retro_get_memory_data(RETRO_MEMORY_SAVE_RAM);
  EXPECT_NE(copy, game_data());
  EXPECT_EQ(std::memcmp(copy, game_data(), 688), 0);
  // Filling the copy with 0x7F must not reach the live record, so the state taken next is still
  // the loaded one.
  std::memset(copy, 0x7F, 688);  // the front end writes its old save memory back
  EXPECT_EQ(Serialize(), state);

  // One frame ends the protection, and the save memory is the live record again.
  front_end.Run();
  EXPECT_EQ(retro_get_memory_data(RETRO_MEMORY_SAVE_RAM), game_data());
}

TEST(TilefuseFrontEnd, SystemInformationAndFrameRateOption) {
  FrontEndSettings settings;
  settings.options["Tilefuse_fps"] = "120";
  FakeFrontEnd front_end(settings);
  ASSERT_TRUE(front_end.Load());
  retro_system_info info;
  // No frame has run yet, so the frame rate option must already have taken effect while loading.
  retro_get_system_info(&info);
  EXPECT_STREQ(info.library_name, "Tilefuse");
  EXPECT_STREQ(info.library_version, "v1.0");
  retro_system_av_info av;
  retro_get_system_av_info(&av);
  EXPECT_EQ(av.geometry.base_width, 376u);
  EXPECT_EQ(av.geometry.base_height, 464u);
  EXPECT_EQ(av.timing.fps, 120.0);
  EXPECT_FLOAT_EQ(frame_step, 1.0f / 120.0f);
  EXPECT_EQ(retro_serialize_size(), 692u);
}

TEST(TilefuseFrontEnd, AnimationsLastTheSameTimeAtAnyFrameRate) {
  // The pop-in lasts 0.2 s at either rate: 12 frames at 60 per second or 24 at 120.
  for (const auto& [fps, frames] : {std::pair{"60", 12}, std::pair{"120", 24}}) {
    FrontEndSettings settings;
    settings.options["Tilefuse_fps"] = fps;
    FakeFrontEnd front_end(settings);
    ASSERT_TRUE(front_end.Load());
    front_end.Run();
    SetBoard({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // SetBoard leaves every cell at rest, so the animation is restarted by hand.
    game_get_grid()[5].pop_progress = 0.0f;
    for (int frame = 0; frame < frames - 1; ++frame) front_end.Run();
    EXPECT_LT(game_get_grid()[5].pop_progress, 1.0f) << fps;
    front_end.Run();
    // The bound is 0.999 rather than 1 because adding up a rounded step frame by frame can end
    // slightly short.
    EXPECT_GE(game_get_grid()[5].pop_progress, 0.999f) << fps << ": 0.2 s";
  }
}

TEST(TilefuseFrontEnd, UnusableFrameRatesAreIgnored) {
  // Zero, a negative rate, text that is no number and a rate far too high each leave the default
  // of 60 in place.
  for (const char* value : {"0", "-60", "fast", "100000"}) {
    FrontEndSettings settings;
    settings.options["Tilefuse_fps"] = value;
    FakeFrontEnd front_end(settings);
    ASSERT_TRUE(front_end.Load());
    EXPECT_EQ(game_fps, 60) << value;
  }
}

TEST(TilefuseFrontEnd, RefusedPixelFormatFailsTheLoadWithAnUnprefixedLine) {
  FrontEndSettings settings;
  settings.accept_xrgb8888 = false;
  FakeFrontEnd front_end(settings);
  EXPECT_FALSE(front_end.Load());
  ASSERT_FALSE(front_end.log().empty());
  // This line comes without the "[Tilefuse] " prefix and must be the last one logged.
  EXPECT_EQ(front_end.log().back().text, "XRGB8888 is not supported.\n");
  EXPECT_EQ(front_end.log().back().level, RETRO_LOG_INFO);
}

TEST(TilefuseFrontEnd, LogLinesArePrefixedAndGoToStandardStreamsWithoutALogInterface) {
  FrontEndSettings settings;
  settings.offer_log = false;
  FakeFrontEnd front_end(settings);
  ASSERT_TRUE(front_end.Load());
  // Capturing starts after the load, so the load's own lines do not mix with the expected text.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  log_Tilefuse(RETRO_LOG_INFO, "hello %d\n", 7);
  log_Tilefuse(RETRO_LOG_ERROR, "broken\n");
  const char* empty = "";
  log_Tilefuse(RETRO_LOG_WARN, empty, 0);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "[Tilefuse] hello 7\n");
  EXPECT_EQ(err, "[Tilefuse] broken\n");
}

TEST(TilefuseFrontEnd, LongLogTextIsCut) {
  FakeFrontEnd front_end({});
  ASSERT_TRUE(front_end.Load());
  log_Tilefuse(RETRO_LOG_INFO, "%s", std::string(2000, 'x').c_str());
  // The message is cut to 511 characters and the 11-character prefix comes on top. The total of
  // 522 fits the front end's own 1024-byte buffer, so the cut seen here is the core's.
  EXPECT_EQ(front_end.log().back().text, "[Tilefuse] " + std::string(511, 'x'));
}

TEST(TilefuseFrontEnd, SecondSetEnvironmentKeepsTheLogAndTheFileSystem) {
  // Clears the rename counter, which is compared with exactly 1 at the end.
  ResetFakeVfs();
  const std::string directory = MakeTempDirectory("saves");
  FrontEndSettings settings;
  settings.save_directory = directory;
  settings.vfs = FakeVfs();
  FakeFrontEnd front_end(settings);
  ASSERT_TRUE(front_end.Load());
  // Log, options and file system are refused this time, so everything checked below relies on what
  // the first call obtained.
  front_end.SetEnvironmentAgain();
  front_end.Run();
  EXPECT_TRUE(front_end.Logged("[Tilefuse] No game data found"));
  front_end.Unload();
  EXPECT_TRUE(front_end.Logged("[Tilefuse] Wrote save file"));
  // The save is completed by a rename; had the core gone back to its own file functions, this
  // counter would still be 0.
  EXPECT_EQ(FakeVfsState().renames, 1) << "written through the front end's file system";
  EXPECT_EQ(ReadWholeFile(directory + "/Tilefuse.srm").size(), 688u);
}

}  // namespace
}  // namespace tilefuse_test
