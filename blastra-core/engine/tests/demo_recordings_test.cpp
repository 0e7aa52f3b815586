// The image's 16 demo recordings as the idle menu plays them: each starts
// from the menu, plays every one of its frames in its running round with all
// its players alive and unhurt, and the menu comes back after the last one;
// an idle menu never shows a draw, a medal table or a match result.
#include <set>
#include <vector>

#include "accessors.h"
#include "engine_fixture.h"
#include "program.h"

namespace blastra::testing {
namespace {

using namespace layout;

constexpr uint32_t kIdleFrames = 36000;
constexpr uint32_t kRecordings = 16;
// The shortest recording: four players fill the room of a recording in 927 frames.
constexpr uint32_t kShortestDemo = 900;

bool results_screen() {
  uint8_t phase = get(gamePhase);
  return phase == kPhaseDraw || phase == kPhaseRoundWon || phase == kPhaseMatchWon;
}

bool demo_playing() { return get(replayMode) == kReplayModePlaying && get(gameMode) == kGameModeRunning; }

class IdleMenuTest : public EngineTest {};

// Ten minutes of the menu with nobody at the pads: the title, then the demos
// one after the other from the menu, each playing all its frames in its
// running round with every recorded player alive and unhurt, then the menu
// again. About 11 s in the optimised build and many times that under the
// sanitizers, where the demo planner's own replay of every recording at
// build time stands in for it.
TEST_F(IdleMenuTest, TenMinutesShowOnlyTheMenuAndWholeDemos) {
#if defined(MIVU_SANITIZED)
  GTEST_SKIP() << "36000 engine frames: checked in the optimised build";
#endif
  std::set<uint32_t> whole_demos;
  uint32_t frames_left = 0;
  uint32_t recording = 0;
  std::vector<uint32_t> lives(kSlotCount, 0);
  bool was_running = false;
  for (uint32_t frame = 0; frame < kIdleFrames; ++frame) {
    const bool was_playing = demo_playing();
    const bool compare_lives = was_running;
    program();
    was_running = isGameActive() != 0;
    ASSERT_FALSE(results_screen()) << "phase " << int{get(gamePhase)} << " at frame " << frame;
    if (!demo_playing()) {
      if (was_playing) {
        ASSERT_EQ(frames_left, 0u) << "the demo at heap offset " << recording << " stopped early at frame " << frame;
        whole_demos.insert(recording);
      }
      continue;
    }
    if (!was_playing) {
      recording = get(demoPointer);
      EXPECT_GE(get(demoFrames), kShortestDemo) << "the demo at heap offset " << recording;
    }
    frames_left = get(demoFrames);
    for (uint32_t slot = 0; slot < get(demoPlayers) && isGameActive() != 0; ++slot) {
      ASSERT_EQ(get(playerState, slot), kAlive) << "player " << slot << " died at frame " << frame;
      if (compare_lives) {
        ASSERT_GE(get(extraLives, slot), lives[slot]) << "player " << slot << " was hurt at frame " << frame;
      }
    }
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) lives[slot] = get(extraLives, slot);
  }
  std::set<uint32_t> table;
  for (uint32_t demo = 0; demo < kRecordings; ++demo) table.insert(get(demoTable, demo));
  EXPECT_EQ(whole_demos, table) << "every recording played whole";
}

}  // namespace
}  // namespace blastra::testing
