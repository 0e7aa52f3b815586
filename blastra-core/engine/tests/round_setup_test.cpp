/*
 * Runs roundSetup on prepared engine memory and compares the variables it leaves behind: arena,
 * board, clock, bomb records, teams and start positions. The inputs are playerCount, levelIndex,
 * frameNumber, the team mode and, in a demo, the recording. Set-up also writes levelIndex, moving
 * it to the next level, so a test that runs it twice for one level has to set the index again in
 * between. The last test feeds it damaged counts and pointers.
 */
#include "engine_fixture.h"
#include "program.h"
#include "round_setup.h"

namespace blastra::testing {
namespace {

using namespace layout;

class RoundSetupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    program();
  }
  // Gives slot n the control code 7n, so slot 3 gets 21. Call it before roundSetup, which reads
  // playerCount.
  void players(uint32_t count) {
    set(playerCount, count);
    for (uint32_t slot = 0; slot < count; ++slot) set(controlCode, slot, 7 * slot);
  }
  // Draws the 19 playing columns of a 32-column grid row as text. Block values other than 1, 2 and
  // 66 come out as dots, so a dot does not prove that a cell is empty.
  std::string block_row(int row) const {
    std::string text;
    for (int column = 0; column < 19; ++column) {
      uint8_t cell = get(blockGrid, row * 32 + column);
      text += cell == 1 ? '#' : cell == 2 ? '+' : cell == 66 ? 'B' : '.';
    }
    return text;
  }
};

TEST_F(RoundSetupTest, LevelsWalkTheArenaSequenceAndWrap) {
  players(2);
  const struct {
    uint32_t level;
    uint8_t arena;
    uint32_t next;
  } cases[] = {{0, 1, 1}, {2, 6, 3}, {6, 5, 7}, {7, 7, 0}};
  for (const auto& c : cases) {
    set(levelIndex, c.level);
    roundSetup();
    EXPECT_EQ(get(arenaNumber), c.arena) << c.level;
    EXPECT_EQ(get(levelIndex), c.next) << c.level;
  }
}

TEST_F(RoundSetupTest, ALevelOutsideTheSequenceStartsItAgain) {
  players(2);
  set(levelIndex, 9000);
  // Level 9000 is played as level 0: arena 1 is chosen and the index moves on to 1, with no read
  // outside the engine memory.
  roundSetup();
  EXPECT_EQ(get(arenaNumber), 1);
  EXPECT_EQ(get(levelIndex), 1u);
  EXPECT_EQ(engine_memory_faults(), 0u);
}

TEST_F(RoundSetupTest, TheBoardClockAndCountersOfTheArena) {
  players(2);
  set(levelIndex, 4);
  roundSetup();
  EXPECT_EQ(get(arenaNumber), 3);
  EXPECT_EQ(block_row(1), "B.................B");
  EXPECT_EQ(get(blockGrid, 5 * 32 + 20), 1) << "padding columns are walls";
  EXPECT_EQ(get(timeLeft), 0x030);
  EXPECT_EQ(get(gamePhase), kPhaseRunning);
  EXPECT_EQ(get(roundTimer), 100u);
  EXPECT_EQ(get(suddenDeathSlide), 16000);
  EXPECT_EQ(get(suddenDeathDigits, 0), '3');
  EXPECT_EQ(get(clockDivider), 59);
  EXPECT_EQ(get(apocalypseMask), 7u);
  EXPECT_EQ(get(apocalypseGrid, 8 * 32 + 4), 102);
  EXPECT_EQ(get(bombCount), 0u);
}

TEST_F(RoundSetupTest, ArenaThreeGivesEveryPlayerEightBombsOfReachEightAndPush) {
  players(2);
  set(levelIndex, 4);
  roundSetup();
  for (uint32_t slot = 0; slot < 2; ++slot) {
    // A bomb record has five entries a slot, so slot 1 starts at entry 5 and slot 2, the first
    // monster here, at entry 10.
    EXPECT_EQ(get(bombRecord, slot * 5), 8u);
    EXPECT_EQ(get(bombRecord, slot * 5 + 1), 8u);
    EXPECT_EQ(get(bombRecord, slot * 5 + 2), 210u);
    EXPECT_EQ(get(pushBonus, slot), 1u);
    EXPECT_EQ(get(extraLives, slot), 0u);
    EXPECT_EQ(get(freezeTimer, slot), 0u);
  }
  EXPECT_EQ(get(bombRecord, 2 * 5 + 2), 220u) << "monsters keep their own bomb record";
  EXPECT_EQ(get(freezeTimer, 2), 250u);
  EXPECT_EQ(get(extraLives, 2), 1u);
  EXPECT_EQ(get(spriteBase, 1), 640000u) << "odd players from the template";
}

TEST_F(RoundSetupTest, StartFreezeDependsOnThePlayerCount) {
  players(1);
  roundSetup();
  EXPECT_EQ(get(bombsForbidden), 0u);
  players(2);
  roundSetup();
  EXPECT_EQ(get(bombsForbidden), 120u);
}

TEST_F(RoundSetupTest, StartPositionsRepeatEvery16Frames) {
  players(8);
  set(levelIndex, 0);
  set(frameNumber, 0);
  roundSetup();
  EXPECT_EQ(get(playerX, 0), 116) << "row 0 gives slot 0 start position 5";
  EXPECT_EQ(get(playerY, 0), 137);
  // The cell comes from the pixel position: (137 + 14) >> 4 is row 9 and (116 + 3) >> 4 is column
  // 7, so the slot stands 9 * 32 + 7 = 295 bytes into the block grid.
  EXPECT_EQ(get(playerCell, 0), blockGrid.offset + ((137 + 14) >> 4) * 32 + ((116 + 3) >> 4));
  uint16_t x0 = get(playerX, 3);
  set(levelIndex, 0);
  set(frameNumber, 16);
  roundSetup();
  EXPECT_EQ(get(playerX, 3), x0);
  set(levelIndex, 0);
  set(frameNumber, 1);
  roundSetup();
  EXPECT_EQ(get(playerX, 0), 20) << "row 1 gives slot 0 start position 0";
}

TEST_F(RoundSetupTest, TeamsFollowTheTeamMode) {
  players(4);
  setTeamMode(1);
  roundSetup();
  EXPECT_EQ(get(resultsTeamMode), 1);
  EXPECT_EQ(get(playerTeam, 3), 1u);
  setTeamMode(2);
  roundSetup();
  EXPECT_EQ(get(playerTeam, 3), 1u);
  EXPECT_EQ(get(playerTeam, 4), 0u);
}

TEST_F(RoundSetupTest, ADemoTakesFrameNumberArenaAndStartRowFromItsRecording) {
  players(2);
  set(replayMode, kReplayModePlaying);
  set(demoPointer, get(demoTable, 3));
  set(skyBombStep, 48);
  roundSetup();
  // Recording 3 gives 1000 + 111 = 1111, whatever the frame number was before.
  EXPECT_EQ(get(frameNumber), 1000u + 37 * 3);
  EXPECT_EQ(get(arenaNumber), 4);
  EXPECT_EQ(get(resultsTeamMode), 0);
  EXPECT_EQ(get(skyBombStep), 0u);
  EXPECT_EQ(get(monsterTurnIndex, 7), 28u);
}

TEST_F(RoundSetupTest, ARestoredStateWithOddCountsStaysInsideTheEngineMemory) {
  set(playerCount, 0xFFFFFFFFu);
  set(replayMode, kReplayModePlaying);
  set(demoPointer, 0x119400u);  // free heap: no recording there
  roundSetup();
  EXPECT_EQ(get(arenaNumber), 1);
  // Even with a player count of 0xFFFFFFFF the last of the eight slots is set up as living.
  EXPECT_EQ(get(playerState, 7), 1u);
  EXPECT_TRUE(logged("3 round set-up: the demo recording names arena 0, playing arena 1\n"));
}

}  // namespace
}  // namespace blastra::testing
