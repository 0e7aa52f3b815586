// Seeded matches of the core played by its computer players: they never
// walk into a flame, they win at least as often as the baseline says, and a
// state saved mid-round replays their keys exactly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "accessors.h"
#include "engine_memory.h"
#include "libretro.h"
#include "match_report.h"
#include "match_runner.h"
#include "run_helpers.h"
#include "TestPaths.h"

namespace blastra::bots::testing {
namespace {

std::string baselinePath() {
  return ::mivu::test_paths::SourceDir() + "/blastra-core/bots/match/baseline.txt";
}

// The few short matches the test plays; the benchmark plays many more.
std::vector<MatchSetup> testMatches() {
  std::vector<MatchSetup> setups;
  for (auto [level, bots, pad, seed] : std::vector<std::tuple<int, int, PadKind, uint32_t>>{
           {4, 3, PadKind::idle, 1}, {7, 2, PadKind::random, 2}}) {
    MatchSetup setup;
    setup.level = level;
    setup.computerPlayers = bots;
    setup.pad = pad;
    setup.seed = seed;
    setup.frameLimit = 6000;
    setups.push_back(setup);
  }
  return setups;
}

TEST(Matches, SeededMatchesNeverWalkIntoFlameAndWinAtLeastAtTheBaselineRate) {
  const auto baseline = readBaseline(baselinePath());
  ASSERT_TRUE(baseline.has_value()) << baselinePath();
  ASSERT_TRUE(baseline->contains("test-win-rate"));
  MatchResult all;
  for (const MatchSetup& setup : testMatches()) {
    const MatchResult result = playMatch(setup);
    EXPECT_EQ(result.flameWalks, 0) << "level " << setup.level << ", seed " << setup.seed;
    all.add(result);
  }
  EXPECT_GT(all.rounds, 0);
  EXPECT_GE(winRate(all), baseline->at("test-win-rate"))
      << all.computerWins << " of " << all.rounds << " rounds won by computer players";
}

// The computer players' key groups of `aiKeys`.
std::vector<uint8_t> computerKeys() {
  const uint8_t* keys = engine_memory() + layout::aiKeys.offset;
  return std::vector<uint8_t>(keys, keys + 56);
}

TEST(Matches, AStateSavedMidRoundReplaysTheComputerPlayersKeysExactly) {
  constexpr uint64_t kFrames = 600;
  MatchSetup setup;
  setup.level = 2;
  setup.computerPlayers = 4;
  setup.pad = PadKind::idle;
  setup.rounds = 1;
  setup.frameLimit = 1500;
  uint64_t savedAt = 0;
  std::vector<uint8_t> state;
  std::vector<std::vector<uint8_t>> first;
  bool compared = false;
  playMatch(setup, [&](uint64_t frame) {
    if (savedAt == 0) {
      // Some way into the round, so that bombs and choices are under way.
      if (!isGameActive() || get(layout::roundTimer) != 100 || get(layout::bombCount) == 0) return true;
      savedAt = frame;
      state.resize(retro_serialize_size());
      EXPECT_TRUE(retro_serialize(state.data(), state.size()));
      return true;
    }
    first.push_back(computerKeys());
    if (first.size() < kFrames) return true;
    EXPECT_TRUE(retro_unserialize(state.data(), state.size()));
    for (uint64_t i = 0; i < kFrames; ++i) {
      retro_run();
      if (computerKeys() != first[i]) {
        ADD_FAILURE() << "the keys differ in frame " << i + 1 << " after the restore";
        break;
      }
    }
    compared = true;
    return false;
  });
  EXPECT_TRUE(compared) << "the round ended too soon, saved in frame " << savedAt;
}

TEST(Matches, TheSizeOfAComputerPlayersStateIsLoggedOnce) {
  const retrorun::RunResult run = retrorun::RunRetroRun(
      {retrorun::LibraryPath("blastra-core.so"), "--frames", "3", "--save-state",
       retrorun::MakeTempDirectory("bots-state") + "/state"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::string line = "HARDCODED_RETRO_SERIALIZE_SIZE=SIZE_SER+13*8";
  const size_t first = run.err.find(line);
  EXPECT_NE(first, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(line, first + 1), std::string::npos) << run.err;
}

}  // namespace
}  // namespace blastra::bots::testing
