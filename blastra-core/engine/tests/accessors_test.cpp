/*
 * Checks the small functions that read and change game state, by writing engine memory directly
 * and comparing what they answer. The fixture's helpers set a position, a running round or a
 * player's condition in one call. Many tests build on the state left by their earlier lines, so
 * the order inside a test matters. Some readers also keep state between calls: the disease and
 * unpause queries report a change once, and the Christmas query holds its first answer until
 * `accessors_reset`.
 */
#include "engine_fixture.h"

namespace blastra::testing {
namespace {

using namespace layout;

class AccessorsTest : public EngineTest {
 protected:
  void place(int p, uint16_t x, uint16_t y) {
    set(playerX, p, x);
    set(playerY, p, y);
  }
  void running_round() {
    set(gameMode, kGameModeRunning);
    set(gamePhase, kPhaseRunning);
  }
  // `lives` counts the extra lives, so a living player with 0 here still has one.
  void player(int p, uint32_t state, uint32_t lives, uint32_t team, uint32_t invincible = 0) {
    set(playerState, p, state);
    set(extraLives, p, lives);
    set(playerTeam, p, team);
    set(invincibilityTimer, p, invincible);
  }
};

// Cells are 16 pixels wide, 19 to a row, and (20, 9) is the centre of column 1, row 1: cell 19 + 1
// = 20.
TEST_F(AccessorsTest, PositionGivesColumnRowAndCell) {
  place(0, 20, 9);
  EXPECT_EQ(xPlayer(0), 1);
  EXPECT_EQ(yPlayer(0), 1);
  EXPECT_EQ(cellPlayer(0), 20);
  EXPECT_TRUE(isInMiddleOfCell(0));
}

// The centre is x 20. The accepted distance is 0 at plain speed, 1 with rollers, 2 with disease 1
// and 4 with both, so 24 passes in the last case and 25 fails. Disease 2 takes the tolerance of
// the rollers away again.
TEST_F(AccessorsTest, MiddleOfCellToleranceFollowsSpeed) {
  const struct {
    uint16_t x;
    uint32_t rollers;
    uint16_t disease;
    int middle;
  } cases[] = {{21, 0, 0, 0}, {21, 1, 0, 1}, {22, 1, 0, 0}, {22, 0, 1, 1}, {23, 0, 1, 0},
               {24, 1, 1, 1}, {25, 1, 1, 0}, {21, 1, 2, 0}, {20, 1, 2, 1}, {19, 1, 0, 1}};
  for (const auto& c : cases) {
    place(0, c.x, 9);
    set(rollersBonus, 0, c.rollers);
    setDisease(0, c.disease, 100);
    EXPECT_EQ(isInMiddleOfCell(0), c.middle) << "x " << c.x << " rollers " << c.rollers << " disease " << c.disease;
  }
}

// Pixels times frames make up the 16 pixels of a cell, except under disease 2. There a step is
// less than a pixel, so the whole-pixel answer is 0 while the crossing still takes 64 frames, or
// 32 with rollers. Disease 4 leaves the speed alone.
TEST_F(AccessorsTest, SpeedTables) {
  const struct {
    uint32_t rollers;
    uint16_t disease;
    int pixels, frames;
  } cases[] = {{0, 0, 1, 16}, {0, 1, 4, 4}, {0, 2, 0, 64}, {1, 0, 2, 8}, {1, 1, 8, 2}, {1, 2, 0, 32}, {0, 4, 1, 16}};
  for (const auto& c : cases) {
    set(rollersBonus, 2, c.rollers);
    setDisease(2, c.disease, 1);
    EXPECT_EQ(pixelsPerFrame(2), c.pixels);
    EXPECT_EQ(framesToCrossACell(2), c.frames);
  }
}

// Each player has five entries in `bombRecord`, the first being the bomb stock. The last check
// also shows that a round timer of 100 no longer blocks, since it was left at that value.
TEST_F(AccessorsTest, BombsLeftAreZeroWhileDroppingIsForbidden) {
  set(bombRecord, 5 * 1, 6);
  EXPECT_EQ(nbBombsLeft(1), 6);
  running_round();
  set(roundTimer, 99);
  EXPECT_EQ(nbBombsLeft(1), 0) << "the last 99 frames of the round timer";
  set(roundTimer, 100);
  set(bombsForbidden, 3);
  EXPECT_EQ(nbBombsLeft(1), 0);
  set(bombsForbidden, 0);
  setDisease(1, 5, 10);
  EXPECT_EQ(nbBombsLeft(1), 0) << "constipation";
  setDisease(1, 6, 10);
  EXPECT_EQ(nbBombsLeft(1), 6);
}

TEST_F(AccessorsTest, FlameSizeUnderTheSmallFlameDisease) {
  set(bombRecord, 5 * 3 + 1, 7);
  EXPECT_EQ(flameSize(3), 7);
  setDisease(3, 6, 10);
  EXPECT_EQ(flameSize(3), 1);
}

// Types 6, 7, 8 and 12 are wanted only until the player has them, which the second half shows by
// setting all four possessions. An unknown type such as -1 counts as liked.
TEST_F(AccessorsTest, BonusesAPlayerWouldLike) {
  const struct {
    int type;
    int liked;
  } fresh[] = {{0, 0}, {1, 1}, {3, 0}, {6, 1}, {7, 1}, {8, 1}, {9, 0}, {10, 0}, {11, 1}, {12, 1}, {-1, 1}};
  for (const auto& c : fresh) EXPECT_EQ(bonusPlayerWouldLike(0, c.type), c.liked) << c.type;
  set(bombRecord, 4, 1);
  set(pushBonus, 0, 1);
  set(rollersBonus, 0, 1);
  set(jumpBonus, 0, 1);
  for (int type : {6, 7, 8, 12}) EXPECT_EQ(bonusPlayerWouldLike(0, type), 0) << type;
}

// Modes 0 and 4 count each slot alone. Mode 1 reads the first slot of a pair, so slot 5 gives slot
// 4's 14; mode 2 reads slot 0 or 1 by parity, so slot 5 gives 11 and slot 6 gives 10. Mode 3 gives
// 0.
TEST_F(AccessorsTest, VictoriesFollowTheTeamMode) {
  for (uint32_t slot = 0; slot < 8; ++slot) set(victoryCount, slot, 10 + slot);
  const struct {
    uint8_t mode;
    int slot, victories;
  } cases[] = {{0, 5, 15}, {4, 5, 15}, {1, 4, 14}, {1, 5, 14}, {2, 5, 11}, {2, 6, 10}, {3, 5, 0}, {3, 0, 0}};
  for (const auto& c : cases) {
    setTeamMode(c.mode);
    EXPECT_EQ(victories(c.slot), c.victories) << "mode " << int{c.mode} << " slot " << c.slot;
  }
}

// Player 0 has two lives against one, which is enough. Once the other side weighs 2 the sides are
// level, and that is refused. With no players the answer is false.
TEST_F(AccessorsTest, SuicideIsOkWhenOwnSideStaysAhead) {
  set(playerCount, 2);
  player(0, 1, 1, 0);
  player(1, 1, 0, 1);
  EXPECT_TRUE(isSuicideOK(0));
  EXPECT_FALSE(isSuicideOK(1));
  set(invincibilityTimer, 1, 5);
  EXPECT_FALSE(isSuicideOK(0)) << "the foreign player now weighs 2";
  set(playerCount, 0);
  EXPECT_FALSE(isSuicideOK(0));
}

// The index is a byte offset to the next table entry, so the last turn is one entry back: 8 reads
// entry 1, while 0 and 64 both read entry 15. From cell 20, direction 24 leads up to 1, 0 down to
// 39, 8 right to 21 and 16 left to 19; another value gives 0.
TEST_F(AccessorsTest, DangerousCellForMonsterLooksWhereItLastTurned) {
  place(4, 20, 9);
  const struct {
    uint32_t index;
    uint32_t direction;
    int cell;
  } cases[] = {{8, 24, 1}, {8, 0, 39}, {8, 8, 21}, {8, 16, 19}, {8, 4, 0}, {0, 0, 39}, {64, 24, 1}};
  for (const auto& c : cases) {
    set(monsterTurnIndex, 4, c.index);
    uint32_t entry = c.index < 4 ? 15 : (c.index >> 2) - 1;
    set(monsterTurnTable, entry, c.direction);
    EXPECT_EQ(dangerousCellForMonster(4), c.cell) << c.index << " " << c.direction;
  }
}

// `level` answers -1 in the menu and during a replay. The replay mode stays set for the rest of
// the test, so the later phase checks hold in a replay too.
TEST_F(AccessorsTest, GameStateReaders) {
  set(gameMode, kGameModeMenu);
  set(levelIndex, 5);
  EXPECT_TRUE(inTheMenu());
  EXPECT_EQ(level(), -1);
  running_round();
  EXPECT_FALSE(inTheMenu());
  EXPECT_TRUE(isGameActive());
  EXPECT_EQ(level(), 5);
  set(replayMode, kReplayModePlaying);
  EXPECT_EQ(level(), -1);
  EXPECT_TRUE(replay());
  set(timeLeft, 0x8002);
  EXPECT_TRUE(isApocalypseSoon());
  set(timeLeft, 0x0003);
  EXPECT_FALSE(isApocalypseSoon());
  set(gamePhase, kPhaseDraw);
  EXPECT_TRUE(isDrawGame());
  EXPECT_FALSE(isGameActive());
  set(gamePhase, kPhaseRoundWon);
  EXPECT_TRUE(won());
}

// Both ends of the range count as computer players, so 63 and 129 are the nearest codes that do
// not.
TEST_F(AccessorsTest, ComputerPlayersAreTheControlCodes64To128) {
  const struct {
    uint32_t code;
    int computer;
  } cases[] = {{0, 0}, {63, 0}, {64, 1}, {113, 1}, {128, 1}, {129, 0}, {512, 0}};
  for (const auto& c : cases) {
    set(controlCode, 0, c.code);
    EXPECT_EQ(isAIActiveForPlayer(0), c.computer) << c.code;
  }
}

// The huge player count would send an unbounded loop far beyond the tables; the fault counter at
// the end shows that no access left engine memory. Slot 3 becomes the only human, then is set to
// state 16, which is dead.
TEST_F(AccessorsTest, HumanPlayerQueriesNeverWalkPastTheEightSlots) {
  set(playerCount, 0xFFFFFFFFu);
  for (uint32_t slot = 0; slot < 8; ++slot) {
    set(controlCode, slot, 64);
    set(playerState, slot, 1);
  }
  EXPECT_FALSE(someHumanPlayersAlive());
  set(controlCode, 3, 21);
  EXPECT_TRUE(someHumanPlayersAlive());
  set(playerState, 3, 16);
  EXPECT_FALSE(someHumanPlayersNotDead());
  EXPECT_EQ(engine_memory_faults(), 0u);
}

TEST_F(AccessorsTest, LivesAndPlainReaders) {
  player(2, 1, 2, 0, 30);
  EXPECT_EQ(nbLives(2), 3);
  EXPECT_EQ(invincibility(2), 30);
  set(playerState, 2, 16);
  EXPECT_EQ(nbLives(2), 0);
  EXPECT_TRUE(isDead(2));
  EXPECT_FALSE(isAlive(2));
}

// The query compares with what it saw at its last call, so each call here also sets the baseline
// for the next one.
TEST_F(AccessorsTest, TwoPlayersCatchingADiseaseInOneFrameGiveOneTrue) {
  set(playerCount, 3);
  for (int p = 0; p < 3; ++p) set(playerState, p, 1);
  EXPECT_FALSE(playerGotDisease());
  setDisease(0, 3, 800);
  setDisease(1, 4, 800);
  EXPECT_TRUE(playerGotDisease());
  EXPECT_FALSE(playerGotDisease());
  setDisease(0, 0, 0);
  EXPECT_FALSE(playerGotDisease()) << "a disease ending";
  set(playerState, 1, 0);
  EXPECT_FALSE(playerGotDisease()) << "a diseased player dying";
}

// The second press returns `pauseState` to 0, and the first query after it uses up the answer.
// Leaving the running phase with the pause still set counts as an unpause as well.
TEST_F(AccessorsTest, ExactlyOneCallAnswersUnpausedAfterAPause) {
  running_round();
  EXPECT_FALSE(isGameUnPaused());
  pauseGameButton();
  EXPECT_EQ(get(pauseState), 4);
  EXPECT_FALSE(isGameUnPaused());
  pauseGameButton();
  EXPECT_EQ(get(pauseState), 0);
  EXPECT_TRUE(isGameUnPaused());
  EXPECT_FALSE(isGameUnPaused());
  set(pauseState, 4);
  EXPECT_FALSE(isGameUnPaused());
  set(gamePhase, kPhaseDraw);
  EXPECT_TRUE(isGameUnPaused()) << "the round was left while paused";
}

TEST_F(AccessorsTest, PauseButtonDuringADemoEscapes) {
  set(replayMode, kReplayModePlaying);
  pauseGameButton();
  EXPECT_EQ(get(escapeFlag), 1);
  EXPECT_EQ(get(pauseState), 0);
}

// Each case resets the held answer, then moves the date to 24 December to show that it is not read
// again.
TEST_F(AccessorsTest, ChristmasIsTheTwentiethToTheThirtyFirstOfDecemberReadOnce) {
  const struct {
    int month, day, christmas;
  } cases[] = {{12, 19, 0}, {12, 20, 1}, {12, 31, 1}, {1, 1, 0}, {11, 25, 0}};
  for (const auto& c : cases) {
    // Static storage lets the lambda read the date without a capture.
    static LocalDate today;
    today = {c.month, c.day};
    accessors_reset();
    setLocalDateSource([] { return today; });
    EXPECT_EQ(isXmasPeriod(), c.christmas) << c.month << "/" << c.day;
    today = {12, 24};
    EXPECT_EQ(isXmasPeriod(), c.christmas) << "the first answer holds";
  }
  setLocalDateSource(nullptr);
}

// The team mode keeps only the low byte, so 0x104 becomes 4. `playerDisease` holds two entries a
// player, the disease and then its duration, which puts player 7's duration at entry 15.
TEST_F(AccessorsTest, WritersChangeTheEngineMemory) {
  chooseLevel(6);
  setTeamMode(0x104);
  setFrameNumber(77);
  pressESC();
  setDisease(7, 2, 0x1234);
  EXPECT_EQ(get(levelIndex), 6u);
  EXPECT_EQ(get(teamModeSetting), 4);
  EXPECT_EQ(teamMode(), 4);
  EXPECT_EQ(get(frameNumber), 77u);
  EXPECT_EQ(get(escapeFlag), 1);
  EXPECT_TRUE(hasSlowDisease(7));
  EXPECT_EQ(get(playerDisease, 15), 0x1234);
}

TEST_F(AccessorsTest, TracesAreOffInThisCore) {
  for (int p = 0; p < 8; ++p) {
    EXPECT_FALSE(debugTracesPlayer(p));
    EXPECT_FALSE(tracesDecisions(p));
  }
}

}  // namespace
}  // namespace blastra::testing
