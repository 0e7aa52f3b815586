#include <cstring>
#include <vector>

#include "engine_fixture.h"

namespace blastra::testing {
namespace {

using namespace layout;

class MemoryTest : public EngineTest {};

TEST_F(MemoryTest, ValuesAreLittleEndianAtAnyOffset) {
  poke<uint32_t>(0x99, 0x11223344u);
  const uint8_t* m = engine_memory();
  EXPECT_EQ(m[0x99], 0x44);
  EXPECT_EQ(m[0x9C], 0x11);
  EXPECT_EQ(peek<uint16_t>(0x9A), 0x2233);
  poke<int16_t>(0x17CD5, -2);
  EXPECT_EQ(peek<uint16_t>(0x17CD5), 0xFFFE);
  EXPECT_EQ(peek<int16_t>(0x17CD5), -2);
  EXPECT_EQ(peek<int8_t>(0x17CD5), -2);
}

TEST_F(MemoryTest, TablesAddressTheirElementsByWidth) {
  set(playerX, 3, 277);
  EXPECT_EQ(peek<uint16_t>(0x17CD4 + 6), 277);
  set(playerState, 7, 16);
  EXPECT_EQ(peek<uint32_t>(0x17AE7 + 28), 16u);
  set(playerDisease, 2 * 5 + 1, 800);
  EXPECT_EQ(peek<uint16_t>(0x192F3 + 22), 800);
}

TEST_F(MemoryTest, AccessesOutsideTheEngineMemoryAreRefused) {
  struct Case {
    uint64_t offset;
    uint64_t size;
  };
  const Case outside[] = {{kEngineMemorySize, 1},
                          {kEngineMemorySize - 1, 2},
                          {kEngineMemorySize - 3, 4},
                          {0xFFFFFFFFull, 4},
                          {uint64_t{0xFFFFFFFF} * 4 + 0x17AE7, 4}};
  std::vector<uint8_t> before(engine_memory(), engine_memory() + kEngineMemorySize);
  uint32_t faults = 0;
  for (const Case& c : outside) {
    EXPECT_EQ(engine_span(c.offset, c.size), nullptr) << c.offset;
    EXPECT_EQ(engine_memory_faults(), ++faults);
  }
  EXPECT_EQ(peek<uint32_t>(kEngineMemorySize - 2), 0u);
  poke<uint32_t>(kEngineMemorySize - 2, 0xFFFFFFFFu);
  fill_bytes(kEngineMemorySize - 10, 0xAA, 11);
  copy_bytes(0, kEngineMemorySize - 10, 11);
  set(playerState, 0xFFFFFFFFull, 1);
  EXPECT_EQ(get(playerState, 0xFFFFFFFFull), 0u);
  EXPECT_EQ(std::memcmp(before.data(), engine_memory(), kEngineMemorySize), 0) << "nothing was written";
  EXPECT_GT(engine_memory_faults(), faults);
  EXPECT_FALSE(log_lines().empty());
}

TEST_F(MemoryTest, TheLastBytesOfTheEngineMemoryCanBeUsed) {
  poke<uint32_t>(kEngineMemorySize - 4, 0xCAFEBABEu);
  EXPECT_EQ(peek<uint32_t>(kEngineMemorySize - 4), 0xCAFEBABEu);
  EXPECT_EQ(engine_memory_faults(), 0u);
}

// Save states hold these codes at these bytes: a state saved by an earlier
// build must load into the same screen, so the numbers are written out here
// rather than taken from the engine's names.
TEST_F(MemoryTest, ModeAndPhaseCodesAreStoredAsSaveStatesHoldThem) {
  const struct {
    const char* name;
    Var<uint8_t> field;
    uint8_t code;
    uint32_t storedAt;
    int stored;
  } codes[] = {
      {"kReplayModeOff", replayMode, kReplayModeOff, 0x17F84, 0},
      {"kReplayModePlaying", replayMode, kReplayModePlaying, 0x17F84, 2},
      {"kPhaseRunning", gamePhase, kPhaseRunning, 0x17F85, 3},
      {"kPhaseNextRound", gamePhase, kPhaseNextRound, 0x17F85, 37},
      {"kPhaseDraw", gamePhase, kPhaseDraw, 0x17F85, 68},
      {"kPhaseBackToMenu", gamePhase, kPhaseBackToMenu, 0x17F85, 77},
      {"kPhaseMatchWon", gamePhase, kPhaseMatchWon, 0x17F85, 86},
      {"kPhaseRoundWon", gamePhase, kPhaseRoundWon, 0x17F85, 90},
      {"kGameModeMenu", gameMode, kGameModeMenu, 0x18EEE, 83},
      {"kGameModeRunning", gameMode, kGameModeRunning, 0x18EEE, 1},
  };
  for (const auto& c : codes) {
    poke<uint8_t>(c.storedAt, 0xFF);
    set(c.field, c.code);
    EXPECT_EQ(static_cast<int>(peek<uint8_t>(c.storedAt)), c.stored) << c.name;
  }
}

TEST_F(MemoryTest, ResetBringsBackThePristineImage) {
  set(frameNumber, 1234);
  fill_bytes(heap.offset, 0x55, 64000);
  engine_memory_reset();
  EXPECT_EQ(std::memcmp(engine_memory(), engine_image(), kEngineMemorySize), 0);
  EXPECT_EQ(engine_image_size(), kEngineMemorySize);
}

}  // namespace
}  // namespace blastra::testing
