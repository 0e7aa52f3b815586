/*
 * Runs program, the engine's entry point, as its host does: a call does one frame and returns, and
 * resumePoint tells the next call where to go on, 1 for the menu loop and 2 for the game loop. The
 * first call also does the cold start. The tests therefore call program once, change engine
 * memory, call it again and look at the result. They cover start-up, palette fades, resuming from
 * good and broken states, key handling and the way from an idle menu into a demo and back.
 */
#include <cstring>
#include <vector>

#include "engine_fixture.h"
#include "palette_fade.h"
#include "program.h"

namespace blastra::testing {
namespace {

using namespace layout;

class ProgramTest : public EngineTest {
 protected:
  // Copies the whole engine memory by value, so the copy stays as it was while the engine runs on.
  std::vector<uint8_t> snapshot() const { return {engine_memory(), engine_memory() + kEngineMemorySize}; }
};

TEST_F(ProgramTest, ColdStartEndsWithTheFirstMenuFrame) {
  program();
  EXPECT_EQ(get(frameNumber), 1u);
  EXPECT_EQ(get(resumePoint), 1);
  EXPECT_EQ(get(yieldFlag), 1);
  EXPECT_EQ(get(gameMode), kGameModeMenu);
  EXPECT_EQ(get(idleFrames), 3200u);
  EXPECT_EQ(get(stackPointer), kContinuationRecordSize) << "one continuation record";
  EXPECT_EQ(engine_memory_faults(), 0u);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(ProgramTest, ColdStartAllocatesThePictureBlockAndTwoSelectors) {
  program();
  EXPECT_EQ(get(heapUsed), kHeapBlockSize);
  // Selector 0 serves ds, and the cold start adds 1 for the heap in fs and 2 for the VGA window in
  // es, which makes three.
  EXPECT_EQ(get(selectorCount), 3u);
  EXPECT_EQ(get(fs), 1);
  EXPECT_EQ(get(selectorBase, 1), heap.offset);
  EXPECT_EQ(get(es), 2);
  EXPECT_EQ(get(selectorBase, 2), vgaWindow.offset);
  EXPECT_EQ(get(ds), 0);
  EXPECT_EQ(get(directionFlag), 0);
}

TEST_F(ProgramTest, ColdStartWritesTheScanCodeTableAndTheEntryOffsets) {
  program();
  const struct {
    uint32_t offset;
    uint8_t value;
  } codes[] = {{0x10A03, 125}, {0x10A04, 123}, {0x10A1C, 116}, {0x10A1E, 84}, {0x10A2F, 112},
               {0x10A37, 113}, {0x10A3A, 118}, {0x10A44, 93},  {0x10A05, 0}};
  for (const auto& code : codes) EXPECT_EQ(peek<uint8_t>(code.offset), code.value) << std::hex << code.offset;
  EXPECT_EQ(get(dataFileEnd), 0u);
}

// The setting is written before the first call because the cold start itself carries it over into
// resultsTeamMode.
TEST_F(ProgramTest, ColdStartEntersTheMenu) {
  set(teamModeSetting, 1);
  program();
  EXPECT_EQ(get(playerCount), 0u);
  EXPECT_EQ(get(resultsTeamMode), 1);
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    EXPECT_EQ(get(controlCode, slot), 512u);
    EXPECT_EQ(get(nameRepeat, slot), 15u);
    // Teams are pairs of neighbouring slots: 0 and 1 form team 0, 6 and 7 form team 3.
    EXPECT_EQ(get(playerTeam, slot), slot / 2);
    EXPECT_EQ(std::memcmp(engine_memory() + slotTexts.offset + 128 * slot, engine_memory() + emptySlotText.offset, 128), 0);
  }
  EXPECT_EQ(get(menuInputDelay), 20u);
}

TEST_F(ProgramTest, EveryCallIsOneFrame) {
  program();
  for (uint32_t frame = 2; frame <= 10; ++frame) {
    program();
    EXPECT_EQ(get(frameNumber), frame);
    EXPECT_EQ(get(resumePoint), 1);
    EXPECT_EQ(get(yieldFlag), 1);
    // Reads of port 0x3DA, the VGA status register, alternate in their result. Getting 0 here
    // shows that the frame made an even number of them, and the second read below restores that
    // state for the next frame.
    EXPECT_EQ(asm2C_IN(0x3DA), 0u) << "an even number of retrace reads per frame";
    asm2C_IN(0x3DA);
  }
  // The delay was 20 after the first frame, and nine more frames take one each.
  EXPECT_EQ(get(menuInputDelay), 11u);
}

TEST_F(ProgramTest, TheFirstFadeBringsInTheTitlePalette) {
  program();
  for (int frame = 0; frame < 20; ++frame) program();
  EXPECT_EQ(get(screenFlag), 0);
  EXPECT_EQ(std::memcmp(engine_memory() + workPalette.offset, engine_memory() + titlePalette.offset, 768), 0);
  EXPECT_EQ(std::memcmp(engine_memory() + dacPalette.offset, engine_memory() + titlePalette.offset, 768), 0);
}

TEST_F(ProgramTest, AFadeOutFromAnyPaletteEndsInBlackThenFadesIn) {
  program();
  // Colour values run up to 63. The rest starts at 10 and one value at 63, so the brightest one
  // decides how long the fade lasts.
  fill_bytes(workPalette.offset, 10, 768);
  set(workPalette, 5, 63);
  set(screenFlag, 1);
  int frames = 0;
  while (get(screenFlag) == 1 && frames < 100) {
    paletteFadeStep();
    ++frames;
  }
  // Fifteen frames take 60 off 63, the sixteenth takes the last 3, and the seventeenth finds black
  // and turns screenFlag from 1, fading out, to 2, fading in.
  EXPECT_EQ(frames, 17) << "four steps a frame from 63, and one frame to find it all black";
  for (uint32_t i = 0; i < 768; ++i) ASSERT_EQ(get(workPalette, i), 0) << i;
  EXPECT_EQ(get(screenFlag), 2);
}

TEST_F(ProgramTest, AFadeInAimsAtThePaletteOfTheScreenShown) {
  program();
  const Area targets[] = {titlePalette, menuPalette, roundPalette, roundWonPalette, matchWonPalette, drawPalette};
  // Fills each palette with a single number of its own, 10 to 15, so that one byte of the work
  // palette tells which palette the fade aimed at.
  for (uint32_t i = 0; i < 6; ++i) fill_bytes(targets[i].offset, static_cast<uint8_t>(10 + i), 768);
  const struct {
    uint8_t mode;
    uint32_t title;
    uint8_t phase;
    uint8_t target;
  } cases[] = {
      {kGameModeMenu, 5, kPhaseRunning, 10},    {kGameModeMenu, 0, kPhaseRunning, 11},
      {kGameModeRunning, 0, kPhaseRunning, 12}, {kGameModeRunning, 0, kPhaseRoundWon, 13},
      {kGameModeRunning, 0, kPhaseMatchWon, 14}, {kGameModeRunning, 0, kPhaseDraw, 15},
      {kGameModeRunning, 0, kPhaseNextRound, 11},
  };
  for (const auto& c : cases) {
    set(gameMode, c.mode);
    set(titleCountdown, c.title);
    set(gamePhase, c.phase);
    clear_area(workPalette);
    set(screenFlag, 2);
    for (int frame = 0; frame < 10 && get(screenFlag) != 0; ++frame) paletteFadeStep();
    EXPECT_EQ(get(workPalette, 100), c.target) << "mode " << int{c.mode} << " phase " << int{c.phase};
    EXPECT_EQ(get(screenFlag), 0);
  }
}

TEST_F(ProgramTest, AnEndedEngineIsLeftAlone) {
  program();
  set(exitRequested, 1);
  std::vector<uint8_t> before = snapshot();
  program();
  // Compares the full memory, so even a changed frame counter would show.
  EXPECT_EQ(std::memcmp(before.data(), engine_memory(), kEngineMemorySize), 0);
}

// The count is raised before the cold start, which then cannot get the selectors it asks for. The
// engine ends before its first frame, with exit code 0.
TEST_F(ProgramTest, RefusedSelectorsEndTheEngine) {
  set(selectorCount, 127);
  program();
  EXPECT_EQ(get(exitRequested), 1);
  EXPECT_EQ(get(exitCode), 0);
  EXPECT_EQ(get(frameNumber), 0u);
}

TEST_F(ProgramTest, AGameFrameEscapesToTheMenu) {
  program();
  set(resumePoint, 2);
  set(gameMode, kGameModeRunning);
  set(gamePhase, kPhaseRunning);
  set(escapeFlag, 1);
  program();
  // Leaving takes two frames: the first only changes the phase and stays in the game loop, the
  // second switches to the menu loop and still counts as one frame.
  EXPECT_EQ(get(gamePhase), kPhaseBackToMenu);
  EXPECT_EQ(get(resumePoint), 2);
  program();
  EXPECT_EQ(get(gameMode), kGameModeMenu);
  EXPECT_EQ(get(resumePoint), 1);
  EXPECT_EQ(get(frameNumber), 3u);
}

TEST_F(ProgramTest, ARestoredStateResumesAtItsLoopTopWhateverTheStackHolds) {
  program();
  set(stackPointer, 0xFFFFFFF0u);
  fill_bytes(engineStack.offset, 0xEE, engineStack.size);
  set(resumePoint, 2);
  set(gameMode, kGameModeRunning);
  set(arenaNumber, 1);
  program();
  EXPECT_EQ(get(resumePoint), 2);
  EXPECT_EQ(get(stackPointer), kContinuationRecordSize);
  EXPECT_EQ(engine_memory_faults(), 0u);
}

TEST_F(ProgramTest, AnUnknownResumePointContinuesInTheMenu) {
  program();
  set(resumePoint, 7);
  program();
  EXPECT_EQ(get(resumePoint), 1);
  EXPECT_EQ(get(frameNumber), 2u);
  EXPECT_TRUE(logged("3 program: resume point 7 unknown, continuing at the menu loop\n"));
}

TEST_F(ProgramTest, ResumePointZeroContinuesFromTheContinuationRecord) {
  // Zero names no loop, so the call relies on the record on the stack. The first time the record
  // from the previous frame is there; the second time the stack is empty and the menu loop is the
  // fallback, with a log line.
  program();
  set(resumePoint, 0);
  program();
  EXPECT_EQ(get(frameNumber), 2u);
  EXPECT_EQ(get(resumePoint), 1);
  EXPECT_TRUE(log_lines().empty());

  set(resumePoint, 0);
  set(stackPointer, 0);
  program();
  EXPECT_EQ(get(frameNumber), 3u);
  EXPECT_TRUE(logged("3 program: no continuation to resume, continuing at the menu loop\n"));
}

TEST_F(ProgramTest, AnyKeyInTheMenuReloadsTheIdleCountdown) {
  program();
  set(idleFrames, 5);
  set(anyKeyFlag, 1);
  program();
  EXPECT_EQ(get(idleFrames), 3200u);
}

TEST_F(ProgramTest, TheCountOfFurtherKeyTablesCannotReachPastTheirRoom) {
  program();
  set(idleFrames, 5);
  set(furtherKeyTables, 0xFFFFFFFFu);
  // Table 7 lies past the room for further tables, so its key must go unseen even with the largest
  // count. Table 6, pressed below, is the last one looked at.
  poke<uint8_t>(aiKeys.offset + 7 * 64 + kAnyKeyByte, 1);
  program();
  EXPECT_EQ(get(idleFrames), 4u) << "counted down by the player screen, not reloaded";
  poke<uint8_t>(aiKeys.offset + 6 * 64 + kAnyKeyByte, 1);
  program();
  EXPECT_EQ(get(idleFrames), 3200u);
}

TEST_F(ProgramTest, TheEnginesOwnKeyboardPathFillsThePadKeys) {
  program();
  set(keyboardOn, 1);
  const int32_t codes[] = {10, 11, 12, 13, 14, 15, 16, -1};
  // Ties scan codes 10 to 16 to the pad keys. Code 10 arrives as key 2 and code 16 as key 6, so
  // the table's order is not the order of the keys.
  for (uint32_t i = 0; i < 8; ++i) set(keyCodeTable, i, codes[i]);
  set(scanKeys, 10, 1);
  set(scanKeys, 16, 1);
  set(scanKeys, 28, 1);
  program();
  EXPECT_EQ(get(keyboardKeys, 2), 1) << "the first scan code is the left key";
  EXPECT_EQ(get(keyboardKeys, 6), 1);
  EXPECT_EQ(get(keyboardStart), 1);
  // The second frame is needed for the copy: the menu takes over the keyboard keys gathered
  // before.
  program();
  EXPECT_EQ(get(humanKeys, 2), 1) << "the menu copies the keyboard keys over the pads";
  EXPECT_EQ(get(humanKeys, 0), 0);
}

TEST_F(ProgramTest, AnIdleMenuPlaysADemoAndComesBack) {
  int frame = 0;
  // The limits of 4000 and 8000 frames end the loops if the demo does not start or does not
  // finish.
  while (get(replayMode) != kReplayModePlaying && frame < 4000) {
    program();
    ++frame;
  }
  EXPECT_EQ(frame, 3201) << "3200 player-screen steps after the cold start";
  program();
  EXPECT_EQ(get(resumePoint), 2);
  EXPECT_EQ(get(arenaNumber), 2) << "the arena the first demo recorded";
  while (get(gameMode) != kGameModeMenu && frame < 8000) {
    program();
    ++frame;
  }
  EXPECT_EQ(get(replayMode), kReplayModeOff);
  EXPECT_EQ(get(resumePoint), 1);
  EXPECT_EQ(engine_memory_faults(), 0u);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(ProgramTest, AThousandFramesFromTheColdStartRunWithoutAFault) {
  // A thousand frames stay well below the 3200 of the idle countdown, so the engine is still in
  // the menu at the end.
  for (int frame = 0; frame < 1000; ++frame) program();
  EXPECT_EQ(get(frameNumber), 1000u);
  EXPECT_EQ(get(resumePoint), 1);
  EXPECT_EQ(get(exitRequested), 0);
  EXPECT_EQ(engine_memory_faults(), 0u);
  EXPECT_TRUE(log_lines().empty());
}

}  // namespace
}  // namespace blastra::testing
