/*
 * Exercises playerScreenStep, the menu frame in which players join, enter names, start a match or
 * leave the screen idle until a demo begins. The tests press keys by writing bytes into the key
 * tables, run single steps and read the slots, texts, sounds and modes back. A control set is
 * known by its code, the byte offset of its keys, and the sets lie 7 bytes apart; codes from 64 on
 * belong to computer players. Counters such as nameRepeat and idleFrames are set close to their
 * end where a test needs the event at once.
 */
#include <string>

#include "engine_fixture.h"
#include "player_screen.h"
#include "program.h"

namespace blastra::testing {
namespace {

using namespace layout;

class PlayerScreenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    program();
  }
  void press(uint32_t code, uint32_t key, uint8_t value = 1) { poke<uint8_t>(humanKeys.offset + code + key, value); }
  void release_all() { clear_area(keyTables); }
  // The write index stands behind the newest entry and entries are 2 bytes apart, so + 26 modulo
  // 28 steps one entry back: a write index of 0 gives 26. The low four bits are the sound's
  // number.
  uint8_t last_sound_id() const {
    uint32_t last = (get(soundRingWrite) + 26) % 28;
    return get(soundRing, last) & 15;
  }
  std::string slot_text(uint32_t slot, uint32_t from, uint32_t count) const {
    std::string text;
    for (uint32_t i = 0; i < count; ++i) text += static_cast<char>(get(slotTexts, slot * 128 + from + i));
    return text;
  }
  // Releases the keys after the step, so that a held action key does not go on to enter letters in
  // later steps.
  void join(uint32_t code) {
    press(code, 4);
    playerScreenStep();
    release_all();
  }
};

TEST_F(PlayerScreenTest, AnActionKeyJoinsItsControlSetOnce) {
  press(14, 6);
  playerScreenStep();
  EXPECT_EQ(get(playerCount), 1u);
  EXPECT_EQ(get(controlCode, 0), 14u);
  EXPECT_EQ(get(nameState, 0), 1u);
  EXPECT_EQ(last_sound_id(), 3);
  // Set 14 is still held down here, so the step sees both sets pressed and has to pass over the
  // one that already owns slot 0.
  press(7, 4);
  playerScreenStep();
  EXPECT_EQ(get(playerCount), 2u) << "the set already in a slot cannot join again; the next one does";
  EXPECT_EQ(get(controlCode, 1), 7u);
}

TEST_F(PlayerScreenTest, ANinthJoinDoesNothing) {
  for (uint32_t code : {0u, 7u, 14u, 21u, 28u, 35u, 42u, 49u}) join(code);
  EXPECT_EQ(get(playerCount), 8u);
  join(64);
  EXPECT_EQ(get(playerCount), 8u);
}

TEST_F(PlayerScreenTest, StartNeedsEnoughPlayers) {
  const struct {
    uint8_t team_mode;
    uint32_t humans, computers;
    bool starts;
    // A lone human passes because a computer opponent is added, giving 2 players. A lone computer
    // is refused, and team mode refuses two players but takes three.
    uint32_t players_after;
  } cases[] = {{0, 1, 0, true, 2}, {0, 0, 1, false, 1}, {0, 0, 0, false, 0},
               {0, 2, 0, true, 2}, {1, 2, 0, false, 2}, {1, 3, 0, true, 3}};
  for (const auto& c : cases) {
    // Gives each case a fresh engine, since players and modes left by the previous case would
    // change the outcome.
    SetUp();
    setTeamMode(c.team_mode);
    for (uint32_t i = 0; i < c.humans; ++i) join(7 * i);
    for (uint32_t i = 0; i < c.computers; ++i) {
      join(64 + 7 * i);
      set(aiJoinCount, get(aiJoinCount) + 1);
    }
    set(startFlag, 1);
    playerScreenStep();
    EXPECT_EQ(get(gameMode) == kGameModeRunning, c.starts) << int{c.team_mode} << " " << c.humans << "+" << c.computers;
    EXPECT_EQ(get(playerCount), c.players_after);
    EXPECT_EQ(last_sound_id(), c.starts ? 15 : 14);
    TearDown();
  }
}

TEST_F(PlayerScreenTest, ALoneHumanGetsAComputerOpponentWithoutNameEntry) {
  join(0);
  set(aiJoinCount, 3);
  set(startFlag, 1);
  playerScreenStep();
  // 85 is 64 + 7 * 3: the computer's control code follows from the join count of 3 set above.
  EXPECT_EQ(get(controlCode, 1), 85u);
  EXPECT_EQ(get(aiJoinCount), 4);
  EXPECT_EQ(get(nameState, 1), 0u);
}

TEST_F(PlayerScreenTest, HoldingAnActionKeyStepsThroughTheLettersEvery15Frames) {
  join(0);
  press(0, 5);
  int frames = 0;
  while (get(nameState, 0) != 4 && frames < 100) {
    playerScreenStep();
    ++frames;
  }
  EXPECT_EQ(frames, 45) << "three presses, 15 frames apart";
  // The byte 0x87 is 135, the symbol at the far end of the letter range. The escape ends there
  // because the letter after it is no hex digit.
  EXPECT_EQ(slot_text(0, 0, 18), "aaa\x87isready 2 kill");
  EXPECT_EQ(slot_text(0, 64 + 16, 1), "1");
  EXPECT_EQ(get(lastName, 0), 'a');
}

TEST_F(PlayerScreenTest, LettersWrapBetweenAAndTheLastSymbol) {
  join(0);
  set(nameRepeat, 0, 1);
  // With nameRepeat at 1 the held key acts in the very next step. Key 3 goes back from 97, the
  // letter a, to 135; key 0 below goes forward again.
  press(0, 3);
  playerScreenStep();
  EXPECT_EQ(get(playerNames, 0), 135);
  EXPECT_EQ(slot_text(0, 12, 4), " -  ") << "the cursor under the first letter";
  release_all();
  press(0, 0);
  set(nameRepeat, 0, 1);
  playerScreenStep();
  EXPECT_EQ(get(playerNames, 0), 97);
}

TEST_F(PlayerScreenTest, ASpecialNameReplacesTheSlotText) {
  join(7);
  // Names are stored by control code, not by slot: the player in slot 0 has code 7, so the name
  // lies at byte 7.
  poke<uint32_t>(playerNames.offset + 7, peek<uint32_t>(specialNames.offset + 4 * 2));
  set(nameState, 0, 3);
  set(nameRepeat, 0, 1);
  press(7, 4);
  playerScreenStep();
  EXPECT_EQ(get(nameState, 0), 4u);
  uint32_t text = get(specialTexts, 4);
  EXPECT_EQ(slot_text(0, 0, 6), std::string(reinterpret_cast<const char*>(engine_memory() + text), 6));
}

TEST_F(PlayerScreenTest, TheIdleCountdownStartsTheNextDemo) {
  set(idleFrames, 2);
  playerScreenStep();
  EXPECT_EQ(get(gameMode), kGameModeMenu);
  playerScreenStep();
  EXPECT_EQ(get(idleFrames), 180u);
  EXPECT_EQ(get(replayMode), kReplayModePlaying);
  EXPECT_EQ(get(gameMode), kGameModeRunning);
  EXPECT_EQ(get(demoPointer), get(demoTable, 1)) << "the first demo after start-up is entry 1";
  // The index counts bytes in steps of 4, so 8 points at entry 2, the one after the demo just
  // started.
  EXPECT_EQ(get(demoIndex), 8u);
  EXPECT_EQ(get(playerCount), get(demoPlayers));
  EXPECT_EQ(get(demoBitPosition), 4u);
}

TEST_F(PlayerScreenTest, WithPlayersPresentTheIdleCountdownStands) {
  join(0);
  set(idleFrames, 2);
  for (int frame = 0; frame < 5; ++frame) playerScreenStep();
  EXPECT_EQ(get(idleFrames), 2u);
  EXPECT_EQ(get(replayMode), kReplayModeOff);
}

TEST_F(PlayerScreenTest, TheDemoIndexWrapsAfterTheSixteenthDemo) {
  set(demoIndex, 60);
  set(idleFrames, 1);
  playerScreenStep();
  EXPECT_EQ(get(demoIndex), 0u);
  set(demoIndex, 4000);
  set(replayMode, kReplayModePlaying);
  // The countdown is not set again: with replayMode at playing, one step moves on to the next
  // demo.
  playerScreenStep();
  EXPECT_EQ(get(demoIndex), 0u) << "an index from a broken state starts over";
}

TEST_F(PlayerScreenTest, AMenuWithAJoinedPlayerRunsAWholeMatchStartWithoutAFault) {
  join(0);
  set(startFlag, 1);
  program();
  EXPECT_EQ(get(resumePoint), 2);
  EXPECT_EQ(get(gamePhase), kPhaseRunning);
  EXPECT_EQ(get(monsterCount), 6u);
  for (int frame = 0; frame < 100; ++frame) program();
  EXPECT_EQ(engine_memory_faults(), 0u);
}

}  // namespace
}  // namespace blastra::testing
