/*
 * Exercises the steps of a running round: key decoding, pause, jumps, the presence grid, the sound
 * ring, sprite records and the check that ends the round. The fixture builds a two-player round on
 * the first level, and a test then changes a few variables, runs one step function and reads the
 * result from engine memory. State carries over between calls inside a test, so the order of steps
 * matters in the pause and direction tests. The last test drives whole frames through program()
 * instead.
 */
#include "engine_fixture.h"
#include "program.h"
#include "round_end.h"
#include "round_setup.h"
#include "running_round.h"
#include "sound_events.h"
#include "sprite_records.h"

namespace blastra::testing {
namespace {

using namespace layout;

class RunningRoundTest : public EngineTest {
 protected:
  // The player count and level index have to be in place before roundSetup, which reads both. It
  // leaves levelIndex at 1, so tests that set up another round put the index back first.
  void SetUp() override {
    EngineTest::SetUp();
    program();
    set(gameMode, kGameModeRunning);
    players(2);
    set(levelIndex, 0);
    roundSetup();
  }
  void players(uint32_t count) {
    set(playerCount, count);
    for (uint32_t slot = 0; slot < count; ++slot) set(controlCode, slot, 7 * slot);
  }
  // Presses one of a slot's seven keys: 0 up, 1 right, 2 left, 3 down, 4 bomb, with 5 and 6 for
  // the other actions. The key stays down for later steps until the table is cleared.
  void hold(uint32_t slot, uint32_t key) { poke<uint8_t>(humanKeys.offset + 7 * slot + key, 1); }
  // Runs round-end checks until the phase leaves `kPhaseRunning`; answers the frames run.
  int frames_until_round_ends(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      roundEndCheck();
      if (get(gamePhase) != kPhaseRunning) return frame;
    }
    // No expected frame count is -1, so a round that fails to end within the limit fails the
    // comparison.
    return -1;
  }
};

// The directions are 0 down, 8 right, 16 left and 24 up. Up wins over down, and left over right.
// The last case depends on the one before it: with no key held, the direction 8 stays and gains
// the standing bit 0x80.
TEST_F(RunningRoundTest, DirectionKeysOverrideInTheirOrder) {
  const struct {
    std::vector<uint32_t> keys;
    uint32_t direction;
  } cases[] = {{{0, 3}, 24}, {{1, 2}, 16}, {{3}, 0}, {{1}, 8}, {{}, 0x80 | 8}};
  for (const auto& c : cases) {
    clear_area(keyTables);
    for (uint32_t key : c.keys) hold(0, key);
    runningRoundStep();
    EXPECT_EQ(get(inputDir, 0), c.direction);
  }
}

TEST_F(RunningRoundTest, ActionsFollowJumpsAndDiseases) {
  hold(0, 4);
  hold(0, 5);
  hold(0, 6);
  hold(2, 4);
  runningRoundStep();
  // Actions take four bytes a slot. The three low bytes of slot 0 are set, while offset 8 is slot
  // 2, which is beyond the two players although its bomb key is held.
  EXPECT_EQ(peek<uint32_t>(inputAction.offset), 0x010101u);
  EXPECT_EQ(peek<uint32_t>(inputAction.offset + 8), 0u) << "slots from playerCount on are not decoded";

  setDisease(0, 2, 100);
  runningRoundStep();
  EXPECT_EQ(get(inputAction, 2), 0) << "the slow disease takes the jump away";

  set(jumpBonus, 0, 1);
  set(jumpState, 0, 2);
  set(inputDir, 0, 16);
  // Right is held, which would give 8. The jump keeps the earlier 16 and adds the standing bit.
  hold(0, 1);
  runningRoundStep();
  EXPECT_EQ(get(inputDir, 0), 0x80u | 16) << "no new direction in a jump";
  EXPECT_EQ(peek<uint32_t>(inputAction.offset), 0x000100u) << "only the remote";
}

TEST_F(RunningRoundTest, InADemoTheRecordedKeysDriveTheSlots) {
  set(replayMode, kReplayModePlaying);
  set(controlCode, 0, 7);
  set(controlCode, 1, 512);
  hold(1, 1);                                      // pad 1 holds right
  poke<uint8_t>(demoKeys.offset + 3, 1);           // slot 0's recorded down
  poke<uint8_t>(demoKeys.offset + 7 + 2, 1);       // slot 1's recorded left
  poke<uint8_t>(demoKeys.offset + 7 + 4, 1);       // and bomb
  runningRoundStep();
  EXPECT_EQ(get(inputDir, 0), 0u) << "the recording, not the pad its control code names";
  EXPECT_EQ(get(inputDir, 1), 16u) << "a slot with no control set plays its recording too";
  EXPECT_EQ(get(inputAction, 4), 1);
}

// The ring has 28 bytes. The fifteenth post, event 14, wraps round and overwrites entry 0, leaving
// 0xEE and level 44 there, while entries 1 to 13 keep their own events.
TEST_F(RunningRoundTest, TheSoundRingKeepsTheLast14EventsOfAFrame) {
  set(soundRingWrite, 0);
  for (uint8_t event = 0; event < 15; ++event) postSound(event, event, static_cast<uint8_t>(30 + event));
  EXPECT_EQ(get(soundRingWrite), 2u) << "15 posts, two bytes each, modulo 28";
  for (uint32_t entry = 0; entry < 14; ++entry) {
    uint8_t event = entry == 0 ? 14 : static_cast<uint8_t>(entry);
    EXPECT_EQ(get(soundRing, 2 * entry), event << 4 | event) << "pan and id, entry " << entry;
    EXPECT_EQ(get(soundRing, 2 * entry + 1), 30 + event) << "level, entry " << entry;
  }
}

TEST_F(RunningRoundTest, ThePresenceGridMarksLivingSlots) {
  set(playerX, 0, 20);
  set(playerY, 0, 9);
  set(playerState, 1, 16);
  runningRoundStep();
  // The position (20, 9) falls in row (9 + 14) >> 4 = 1 and column (20 + 3) >> 4 = 1, which is
  // cell 33.
  EXPECT_EQ(get(presenceGrid, 33), 1);
  uint32_t dead = ((get(playerY, 1) + 14u) >> 4) * 32 + ((get(playerX, 1) + 3u) >> 4);
  EXPECT_EQ(get(presenceGrid, dead), 0);
  set(playerX, 2, 0xFFFF);
  set(playerY, 2, 0xFFFF);
  runningRoundStep();
  EXPECT_EQ(engine_memory_faults(), 0u) << "a slot off the board marks nothing";
}

// A request toggles the pause only once the debounce has reached zero. The state counts in steps
// of 4 and moves on at frame 16 but not at frame 17, so the frame numbers chosen here separate a
// toggle from an animation step. From 160 it returns to 4, since 0 would mean running.
TEST_F(RunningRoundTest, PauseTogglesAndAnimatesAndKeepsTheSoundRing) {
  set(pauseDebounce, 0);
  set(pauseRequest, 1);
  set(soundRing, 0, 0x71);
  set(frameNumber, 1);
  runningRoundStep();
  EXPECT_EQ(get(pauseState), 4);
  EXPECT_EQ(get(soundRing, 0), 0x71) << "a paused frame keeps the ring";
  set(frameNumber, 16);
  runningRoundStep();
  EXPECT_EQ(get(pauseState), 8);
  set(pauseState, 160);
  runningRoundStep();
  EXPECT_EQ(get(pauseState), 4) << "the animation starts again after its last step";
  set(pauseRequest, 1);
  set(frameNumber, 17);
  runningRoundStep();
  EXPECT_EQ(get(pauseState), 4) << "the debounce still runs";
  set(pauseDebounce, 0);
  set(pauseRequest, 1);
  set(frameNumber, 17);
  runningRoundStep();
  EXPECT_EQ(get(pauseState), 0);
  EXPECT_EQ(get(soundRing, 0), 0) << "a running frame clears the ring";
}

TEST_F(RunningRoundTest, JumpRequestsWaitForTheStartFreeze) {
  set(jumpRequest, 1, 1);
  set(bombsForbidden, 111);
  // At 111 the request is held back but not dropped, so the same request is granted at 110 and
  // then cleared.
  runningRoundStep();
  EXPECT_EQ(get(jumpBonus, 1), 0u);
  set(bombsForbidden, 110);
  runningRoundStep();
  EXPECT_EQ(get(jumpBonus, 1), 1u);
  EXPECT_EQ(get(jumpCounter, 1), 63u) << "the hop's first step runs in the same frame";
  EXPECT_EQ(get(jumpRequest, 1), 0u);
}

TEST_F(RunningRoundTest, TheLastPlayerStandingWinsOnceTheBoardIsClear) {
  set(spriteWidth, 0, 21);
  set(playerState, 1, 16);
  set(itemGrid, 40, 7);
  // The first check lowers the timer from 100 to 99. The flame then holds it there for ten more
  // checks, and once the cell is empty the full 99 are still to run.
  roundEndCheck();
  EXPECT_EQ(get(roundTimer), 99u);
  for (int frame = 0; frame < 10; ++frame) roundEndCheck();
  EXPECT_EQ(get(roundTimer), 99u) << "a flame holds the countdown";
  set(itemGrid, 40, 0);
  EXPECT_EQ(frames_until_round_ends(200), 99);
  EXPECT_EQ(get(gamePhase), kPhaseRoundWon);
  EXPECT_EQ(get(victoryCount, 0), 1u);
  EXPECT_EQ(get(winnerSlot), 0u);
  EXPECT_EQ(get(resultsVictories, 0), 1u);
  EXPECT_EQ(peek<uint32_t>(blockDrawList.offset + 4), peek<uint32_t>(playerNames.offset + 7)) << "slot 1's name";
  // The winner's frames for the winners screen: its walk towards the viewer,
  // then its width and rows.
  for (uint32_t frame = 0; frame < 4; ++frame) {
    // The first four 16-bit entries of the winner's sprite set, each added to its sheet base, fill
    // the first 16 bytes of the snapshot. Width and rows follow at bytes 16 and 17.
    EXPECT_EQ(peek<uint32_t>(resultsSnapshot.offset + 4 * frame),
              get(spriteBase, 0) + peek<uint16_t>(uint64_t{get(playerSpriteSet, 0)} + 2 * frame));
  }
  EXPECT_EQ(get(resultsSnapshot, 16), 21) << "width";
  EXPECT_EQ(get(resultsSnapshot, 17), 23) << "rows";
}

TEST_F(RunningRoundTest, InPairsTheLowestSlotOfTheTeamIsCredited) {
  players(4);
  setTeamMode(1);
  set(levelIndex, 0);
  roundSetup();
  // Slot 3 alone survives, yet the win goes to slot 2, the lower slot of its pair. winnerSlot
  // holds the slot times four, hence 8.
  for (uint32_t slot : {0u, 1u, 2u}) set(playerState, slot, 16);
  EXPECT_EQ(frames_until_round_ends(200), 99) << "the countdown starts at 99 and runs at once";
  EXPECT_EQ(get(victoryCount, 2), 1u);
  EXPECT_EQ(get(winnerSlot), 8u);
}

TEST_F(RunningRoundTest, InTeamModeFourEveryMemberOfTheTeamIsCredited) {
  players(4);
  setTeamMode(4);
  set(levelIndex, 0);
  roundSetup();
  const uint32_t teams[] = {0, 1, 1, 0};
  for (uint32_t slot = 0; slot < 4; ++slot) set(playerTeam, slot, teams[slot]);
  set(playerState, 0, 16);
  set(playerState, 3, 16);
  EXPECT_EQ(frames_until_round_ends(200), 99);
  EXPECT_EQ(get(winnerSlot), 4u) << "the lowest slot of the team";
  const uint32_t victories[] = {0, 1, 1, 0};
  for (uint32_t slot = 0; slot < 4; ++slot) EXPECT_EQ(get(victoryCount, slot), victories[slot]) << slot;
}

TEST_F(RunningRoundTest, OnArenaFiveTheWinnerWaitsForTheApocalypseToEnd) {
  set(levelIndex, 6);
  roundSetup();
  ASSERT_EQ(get(arenaNumber), 5);
  set(playerState, 1, 16);
  set(apocalypseActive, 1);
  // The 150 checks are more than the 99 a free countdown needs, so a timer that ignored the
  // apocalypse would have ended the round.
  for (int frame = 0; frame < 150; ++frame) roundEndCheck();
  EXPECT_EQ(get(roundTimer), 99u);
  EXPECT_EQ(get(gamePhase), kPhaseRunning);
  set(apocalypseActive, 0);
  EXPECT_EQ(frames_until_round_ends(200), 99);
  EXPECT_EQ(get(gamePhase), kPhaseRoundWon);
}

TEST_F(RunningRoundTest, NobodyLeftIsADrawAfter100Frames) {
  set(playerState, 0, 16);
  set(playerState, 1, 16);
  // One frame more than a win, because the draw counts down from 100 and not from 99.
  EXPECT_EQ(frames_until_round_ends(200), 100);
  EXPECT_EQ(get(gamePhase), kPhaseDraw);
}

TEST_F(RunningRoundTest, TimeUpEndsTheRound) {
  set(suddenDeathDigits, 0, '9');
  set(suddenDeathDigits, 1, '9');
  roundEndCheck();
  EXPECT_EQ(get(gamePhase), kPhaseDraw);
  // The digits still read 99. Only the player count differs now, and the phase is put back to
  // running because the first check ended the round.
  players(1);
  set(gamePhase, kPhaseRunning);
  roundEndCheck();
  EXPECT_EQ(get(gamePhase), kPhaseBackToMenu);
}

TEST_F(RunningRoundTest, ALonePlayerWhoClearsTheMonstersGoesOnToTheNextBoard) {
  players(1);
  set(levelIndex, 0);
  roundSetup();
  // With one player, slots 1 to 7 hold no other player, so the round leads on to the next board
  // and no victory is counted.
  for (uint32_t slot = 1; slot < 8; ++slot) set(playerState, slot, 16);
  EXPECT_EQ(frames_until_round_ends(200), 99);
  EXPECT_EQ(get(gamePhase), kPhaseNextRound);
  EXPECT_EQ(get(victoryCount, 0), 0u);
}

TEST_F(RunningRoundTest, SpriteRecordsHoldWhereAndWhatToDraw) {
  set(playerX, 0, 20);
  set(playerY, 0, 9);
  set(playerSprite, 0, 64);
  set(playerSprite, 1, 666);
  spriteRecordStep();
  // A record is nine bytes: sprite offset at 0, screen position at 4, rows at 6 and width at 7.
  // Slot 1's record therefore starts at byte 9.
  EXPECT_EQ(peek<uint16_t>(playerSprites.offset + 4), 320 * 9 + 20);
  EXPECT_EQ(peek<uint32_t>(playerSprites.offset), 64 + get(spriteBase, 0));
  EXPECT_EQ(peek<uint8_t>(playerSprites.offset + 6), 23);
  EXPECT_EQ(peek<uint32_t>(playerSprites.offset + 9), 666u);

  set(jumpBonus, 0, 1);
  set(jumpHeight, 0, 0);
  set(jumpSpriteBase, 0, 5000);
  spriteRecordStep();
  EXPECT_EQ(get(hiddenSpriteRows, 0), 5u) << "the top 5 rows would leave the screen";
  EXPECT_EQ(peek<uint8_t>(playerSprites.offset + 6), 37 - 5);
  EXPECT_EQ(peek<uint8_t>(playerSprites.offset + 7), 32);
  EXPECT_EQ(peek<uint32_t>(playerSprites.offset), 64u + 5 * 320 + 5000);
  // The rider is drawn 14 rows up and 4 columns left, 14 * 320 + 4 = 4484. From row 9 that begins
  // 5 rows above the screen, so both the sprite offset and the position skip 5 rows: 2900 + 1600 -
  // 4484 = 16, which is row 0, column 16.
  EXPECT_EQ(peek<uint16_t>(playerSprites.offset + 4), 320 * 9 + 20 + 5 * 320 - 4484);
}

TEST_F(RunningRoundTest, ATimedOutMatchRunsItsRoundsThroughTheGameLoop) {
  set(resumePoint, 2);
  set(timeLeft, 0x001);
  int frames = 0;
  // The frame limits turn a round that hangs into a failed expectation. Both loops share one
  // counter, so the second has the frames left up to 4000.
  while (get(gamePhase) != kPhaseDraw && frames < 3000) {
    program();
    ++frames;
  }
  EXPECT_EQ(get(gamePhase), kPhaseDraw) << "the clock, the apocalypse and sudden death end the round";
  while (get(gamePhase) != kPhaseRunning && frames < 4000) {
    program();
    ++frames;
  }
  EXPECT_EQ(get(arenaNumber), 2) << "the next board";
  EXPECT_EQ(engine_memory_faults(), 0u);
}

}  // namespace
}  // namespace blastra::testing
