#include <algorithm>
#include <vector>

#include "backgrounds.h"
#include "demo_playback.h"
#include "engine_fixture.h"
#include "heap_layout.h"
#include "match_flow.h"
#include "program.h"

namespace blastra::testing {
namespace {

using namespace layout;
namespace pictures = heap_layout;

class MatchFlowTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    program();
    set(gameMode, kGameModeRunning);
  }
  // Frames of `phase` until a key skips it: the count of frames that ignored it.
  int frames_before_skip(uint8_t phase, uint8_t skipped_to) {
    set(gamePhase, phase);
    set(anyKeyFlag, 1);
    for (int frame = 1; frame < 2000; ++frame) {
      gameFrame();
      if (get(gamePhase) == skipped_to) return frame - 1;
    }
    return -1;
  }
  // The picture that the screen buffer shows, by its first differing byte.
  bool shows(uint32_t picture) const {
    const uint8_t* heap_bytes = engine_memory() + heap.offset + picture;
    return std::equal(heap_bytes, heap_bytes + 64000, engine_memory() + screenBuffer.offset);
  }
};

TEST_F(MatchFlowTest, GameStartClearsVictoriesAndCountsMonsterSlots) {
  set(playerCount, 3);
  set(victoryCount, 2, 4);
  set(pauseState, 8);
  gameStart();
  EXPECT_EQ(get(victoryCount, 2), 0u);
  EXPECT_EQ(get(monsterCount), 5u);
  EXPECT_EQ(get(playerSlotLimit), 12u);
  EXPECT_EQ(get(pauseDebounce), 50);
  EXPECT_EQ(get(pauseState), 0);
}

TEST_F(MatchFlowTest, ScreensCannotBeSkippedAtFirst) {
  const struct {
    uint8_t phase, next;
    int ignored;
  } screens[] = {
      {kPhaseRoundWon, kPhaseNextRound, 89}, {kPhaseMatchWon, kPhaseBackToMenu, 59}, {kPhaseDraw, kPhaseNextRound, 49}};
  for (const auto& screen : screens) {
    set(drawScreenTimer, 500);
    set(wonScreenTimer, 1200);
    set(matchWonTimer, 1200);
    EXPECT_EQ(frames_before_skip(screen.phase, screen.next), screen.ignored) << int{screen.phase};
  }
}

TEST_F(MatchFlowTest, TheDrawScreenAfterTimeUpWaitsLonger) {
  set(drawScreenTimer, 500);
  set(suddenDeathDigits, 0, '9');
  set(suddenDeathDigits, 1, '9');
  EXPECT_EQ(frames_before_skip(kPhaseDraw, kPhaseNextRound), 99);
}

TEST_F(MatchFlowTest, ScreensEndWhenTheirTimersRunOut) {
  set(gamePhase, kPhaseDraw);
  set(drawScreenTimer, 500);
  set(screenFlag, 0);
  gameFrame();
  EXPECT_EQ(get(screenFlag), 1) << "the draw screen fades in";
  EXPECT_TRUE(shows(pictures::drawPictures[0]));
  set(drawScreenTimer, 1);
  gameFrame();
  EXPECT_EQ(get(gamePhase), kPhaseNextRound);
  set(gamePhase, kPhaseMatchWon);
  set(matchWonTimer, 1);
  gameFrame();
  EXPECT_EQ(get(gamePhase), kPhaseBackToMenu);
}

TEST_F(MatchFlowTest, TheRoundWonScreenBlinksTheNewestMedalAndTicks) {
  set(gamePhase, kPhaseRoundWon);
  set(wonScreenTimer, 1000);
  set(soundRing, 4, 0x42);
  set(frameNumber, 64);
  gameFrame();
  EXPECT_EQ(get(soundRingCopy, 4), 0x42) << "the ring is copied before it is cleared";
  EXPECT_EQ(get(soundRing, 4), 0);
  EXPECT_EQ(get(medalBlink), 0);
  uint32_t last = (get(soundRingWrite) + 26) % 28;
  EXPECT_EQ(get(soundRing, last), 0x73);
  EXPECT_EQ(get(soundRing, last + 1), 35);
  set(frameNumber, 96);
  gameFrame();
  EXPECT_EQ(get(medalBlink), 1);
}

TEST_F(MatchFlowTest, AFifthVictoryGoesOnToTheMatchWonScreenInTheSameFrame) {
  set(gamePhase, kPhaseRoundWon);
  set(wonScreenTimer, 1);
  set(matchWonTimer, 1200);
  set(victoryCount, 6, 5);
  gameFrame();
  EXPECT_EQ(get(gamePhase), kPhaseMatchWon);
  EXPECT_EQ(get(matchWonTimer), 1199u);
  EXPECT_TRUE(shows(pictures::matchWonPictures[0]));
}

TEST_F(MatchFlowTest, ArenaBackgroundsCycleThroughTheirPictures) {
  const struct {
    uint8_t arena;
    int delay;
    std::vector<uint32_t> pictures;
  } arenas[] = {{1, 25, {pictures::arena1Pictures[0], pictures::arena1Pictures[1], pictures::arena1Pictures[2],
                         pictures::arena1Pictures[1], pictures::arena1Pictures[0]}},
                {2, 15, {pictures::arena2Pictures[0], pictures::arena2Pictures[1], pictures::arena2Pictures[2],
                         pictures::arena2Pictures[0]}}};
  for (const auto& arena : arenas) {
    set(arenaNumber, arena.arena);
    set(arenaPictureIndex, 0);
    set(pictureDelay, arena.delay + 1);
    for (uint32_t picture : arena.pictures) {
      for (int frame = 0; frame < arena.delay; ++frame) {
        arenaBackgroundStep();
        ASSERT_TRUE(shows(picture)) << "arena " << int{arena.arena} << " frame " << frame;
      }
    }
  }
}

TEST_F(MatchFlowTest, ADemoEndsWithItsRecordingOrAKey) {
  set(replayMode, kReplayModePlaying);
  set(demoPointer, get(demoTable, 0));
  set(demoPlayers, 2);
  set(demoBitPosition, 4);
  set(demoFrames, 3);
  demoKeyPlayback();
  uint8_t first = engine_memory()[heap.offset + get(demoTable, 0) + 292];
  EXPECT_EQ(get(demoKeys, 0), first & 1);
  EXPECT_EQ(get(demoKeys, 3), (first >> 3) & 1);
  EXPECT_EQ(get(demoBitPosition), 6u);
  demoKeyPlayback();
  EXPECT_EQ(get(escapeFlag), 0);
  demoKeyPlayback();
  EXPECT_EQ(get(escapeFlag), 1) << "the recording is over";

  set(escapeFlag, 0);
  set(demoFrames, 100);
  set(idleFrames, 7);
  set(anyKeyFlag, 1);
  demoKeyPlayback();
  EXPECT_EQ(get(escapeFlag), 1);
  EXPECT_EQ(get(idleFrames), 3200u);
}

TEST_F(MatchFlowTest, ADemoWithAnOddPlayerCountFillsOnlyTheEightKeyGroups) {
  set(demoPointer, get(demoTable, 0));
  set(demoPlayers, 0xFFFFFFFFu);
  set(demoBitPosition, 4);
  demoKeyPlayback();
  EXPECT_EQ(get(demoBitPosition), 12u);
  EXPECT_EQ(engine_memory_faults(), 0u);
}

}  // namespace
}  // namespace blastra::testing
