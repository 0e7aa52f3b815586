// A computer player's tick: its behaviour tree, the bomb and remote
// reflexes, the walking step, and its saved bytes.
#include <array>

#include "board_builder.h"
#include "bot_buttons.h"
#include "engine_memory.h"

namespace blastra::bots::testing {
namespace {

using Saved = std::array<uint8_t, kBotSavedSize>;

enum Key { up = 0, right = 1, left = 2, down = 3, bombKey = 4, remoteKey = 5, jumpKey = 6 };

// The tests below read these bytes by position: 0 and 1 are the root's status and child index, 2
// the bonus leaf, 3 and 4 the bomb sequence's status and index, 5 the bombs-left condition, 6 the
// walk to the bomb cell, 7 the drop, 8 the walk to a safe cell. Byte 9 is the bonus cell, and the
// last three are walking state.
Saved saved(const BotTree& bot) {
  Saved bytes{};
  EXPECT_TRUE(bot.serialize(bytes.data()));
  return bytes;
}


class BotTreeTest : public BotTest {
 protected:
  // One frame of the front end's computer-player step for the bot.
  void tickOnce(BotTree& bot) {
    // The tests move players and add bombs between ticks, so the grids are rebuilt before each
    // one.
    analyse(bot);
    bot.tick();
  }

  int damageLines() const {
    int count = 0;
    for (const std::string& line : errors) count += line.find("damaged saved state") != std::string::npos;
    return count;
  }
};

TEST_F(BotTreeTest, AFreshBotSavesZeroNodesAndItsResetWalkingState) {
  BotTree bot(3);
  EXPECT_EQ(BotTree::serialize_size(), 13u);
  EXPECT_EQ(saved(bot), (Saved{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 12, 0}));
}

TEST_F(BotTreeTest, GoingForABonusLeavesTheSelectorAndTheBonusLeafRunning) {
  board(openBoard({kBot, {8, 5, 'e'}}));
  setFrame(1000);  // the bonus is chosen in this frame
  BotTree bot(0);
  tickOnce(bot);
  // The bonus lies three cells to the right, so Right is the remembered button. Bytes 3 to 8 stay
  // zero because the selector, still running its first child, has not reached the others.
  EXPECT_EQ(saved(bot), (Saved{3, 0, 3, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(cellIndex(8, 5)), kButtonRight, 12, 0}));
  EXPECT_EQ(key(0, right), 1);
}

TEST_F(BotTreeTest, WithoutABonusTheBotWalksToItsBombCellThenDropsABombAndStartsOver) {
  board(openBoard({kBot, {8, 5, '+'}}));
  BotTree bot(0);
  tickOnce(bot);
  const Saved walking = saved(bot);
  // Only the nine node bytes are compared. Both arrays are filled up with zeros, which leaves the
  // bonus cell and the walking state out.
  EXPECT_EQ((Saved{walking[0], walking[1], walking[2], walking[3], walking[4], walking[5], walking[6], walking[7],
                   walking[8]}),
            (Saved{3, 1, 2, 3, 1, 1, 3, 0, 0}))
      << "bonus failed, bombs left, walking to the bomb cell";
  EXPECT_EQ(bot.bestCellToDropABomb(), cellIndex(7, 5));
  slot(0).at(7, 5);
  tickOnce(bot);
  EXPECT_EQ(key(0, bombKey), 1) << "centred on its bomb cell";
  const Saved dropped = saved(bot);
  EXPECT_EQ(dropped[0], bt::Success);
  EXPECT_EQ(dropped[3], bt::Success);
  EXPECT_EQ(dropped[6], bt::Success);
  EXPECT_EQ(dropped[7], bt::Success);
  // tickOnce() runs the bot's step and not the game, so a pressed bomb key places nothing. The
  // test adds the bomb and empties the stock itself before the next tick.
  bomb(7, 5, {0, 200, 1, false});
  slot(0).bombs(0);
  tickOnce(bot);
  const Saved next = saved(bot);
  EXPECT_EQ(next[0], bt::Running) << "the next tick starts over: no bonus, no bomb left, to a safe cell";
  EXPECT_EQ(next[1], 2);
  EXPECT_EQ(next[5], bt::Failure);
  EXPECT_EQ(next[8], bt::Running);
  EXPECT_EQ(key(0, bombKey), 0) << "the bomb button is released at the start of every tick";
}

TEST_F(BotTreeTest, ARestoredWalkingLeafContinuesWithoutStartingItsSequenceAgain) {
  board(openBoard({kBot, {8, 5, '+'}}));
  BotTree bot(0);
  tickOnce(bot);
  const Saved walking = saved(bot);
  BotTree restored(0);
  ASSERT_TRUE(restored.unserialize(walking.data()));
  EXPECT_EQ(saved(restored), walking);
  slot(0).bombs(0);  // a sequence started afresh would now fail at once
  tickOnce(restored);
  const Saved after = saved(restored);
  EXPECT_EQ(after[3], bt::Running) << "the sequence went on with its walking leaf";
  EXPECT_EQ(after[4], 1);
  EXPECT_EQ(after[5], bt::Success) << "the bombs-left condition was not asked again";
}

TEST_F(BotTreeTest, AMonsterAboutToStepOntoTheBotMakesItDropABombInsteadOfFiring) {
  // A remote bomb of the bot next to the monster: safe and done, the bot
  // would fire it.
  for (auto [heading, bombPressed] : std::vector<std::pair<uint32_t, bool>>{{16, true}, {24, false}}) {
    board(openBoard({kBot, {6, 5, 'M'}}));
    // The monster is in slot 1, the first after the only player.
    slot(1).heading(heading);
    slot(0).remote().bombs(0);
    bomb(7, 5, {0, 100, 1, true});
    BotTree bot(0);
    tickOnce(bot);
    EXPECT_EQ(key(0, bombKey), bombPressed ? 1 : 0) << "heading " << heading;
    EXPECT_EQ(key(0, remoteKey), bombPressed ? 0 : 1) << "heading " << heading;
  }
}

TEST_F(BotTreeTest, TheRemoteIsPressedOnOddFramesOnlyWhenCentredAndDone) {
  board(openBoard({kBot}));
  slot(0).remote().bombs(0);
  BotTree bot(0);
  // Each refused row breaks one condition: 1002 is even, and on 1003 the bot stands four pixels
  // off centre. Three pixels, on 1005, still count as centred.
  for (auto [frame, offset, pressed] : std::vector<std::tuple<uint32_t, int, bool>>{
           {1001, 0, true}, {1002, 0, false}, {1003, 4, false}, {1005, 3, true}}) {
    setFrame(frame);
    slot(0).pixels(16 * 5 + 4 + offset, 16 * 5 - 7);
    tickOnce(bot);
    EXPECT_EQ(key(0, remoteKey), pressed ? 1 : 0) << "frame " << frame << " offset " << offset;
  }
}

// Its own remote bomb next to it and nothing left to bomb: firing would
// catch the bot, so it walks away instead.
TEST_F(BotTreeTest, AnUnsafeBotKeepsItsRemoteWhenTheFlamesWouldCatchIt) {
  board(openBoard({kBot}));
  slot(0).remote().bombs(0);
  bomb(6, 5, {0, 100, 1, true});
  BotTree bot(0);
  tickOnce(bot);
  // The frame is still the odd 1001 from SetUp and the bot is centred, so these checks leave the
  // danger from its own flames as the reason for the unpressed remote.
  ASSERT_FALSE(bot.amISafe());
  ASSERT_TRUE(bot.isSomewhatInTheMiddleOfCell());
  EXPECT_EQ(key(0, remoteKey), 0);
}

// Standing in its bomb cell two pixels off its centre, the bot first walks
// to the centre; the bomb is dropped only there.
TEST_F(BotTreeTest, TheBombCellIsReachedOnlyAtItsCentre) {
  board(openBoard({kBot, {8, 5, '+'}}));
  BotTree bot(0);
  tickOnce(bot);
  ASSERT_EQ(bot.bestCellToDropABomb(), cellIndex(7, 5));
  // Two pixels would be close enough for the remote, which accepts three, but not for ending the
  // walk to the bomb cell.
  slot(0).pixels(16 * 7 + 4 + 2, 16 * 5 - 7);
  tickOnce(bot);
  EXPECT_EQ(key(0, bombKey), 0);
  EXPECT_EQ(saved(bot)[6], bt::Running) << "still walking to the bomb cell";
  slot(0).at(7, 5);
  tickOnce(bot);
  EXPECT_EQ(key(0, bombKey), 1);
}

TEST_F(BotTreeTest, UnderTheInvertedDiseaseTheBotPressesTheOppositeDirection) {
  board(openBoard({kBot}));
  slot(0).disease(4);
  BotTree bot(0);
  analyse(bot);
  // Cell (5, 3) lies above the bot, so Up is the direction it needs and Down the one it must
  // press. lastDirection keeps the button that was pressed, not the one intended.
  ASSERT_TRUE(bot.walkToCell(cellIndex(5, 3)));
  EXPECT_EQ(key(0, down), 1);
  EXPECT_EQ(key(0, up), 0);
  EXPECT_EQ(bot.lastDirection, kButtonDown);
}

TEST_F(BotTreeTest, GoingBackAndForthRaisesTheShiverCounterAndPressesMoreButtons) {
  board(openBoard({kBot}));
  BotTree bot(0);
  analyse(bot);
  struct Step {
    uint8_t shiver;
    bool bomb, jump, remote;
  };
  // The counter first rises at step 2, when Up returns after Left, and then by one a step. The
  // bomb key joins at 3, jump at 6 and the remote at 9.
  const Step steps[] = {{0, false, false, false}, {0, false, false, false}, {1, false, false, false},
                        {2, false, false, false}, {3, true, false, false},  {4, true, false, false},
                        {5, true, false, false},  {6, true, true, false},   {7, true, true, false},
                        {8, true, true, false},   {9, true, true, true}};
  int i = 0;
  for (const Step& step : steps) {
    // Up, left, up, left, ...
    ASSERT_TRUE(bot.walkToCell(i % 2 == 0 ? cellIndex(5, 3) : cellIndex(3, 5)));
    EXPECT_EQ(bot.shiverCounter, step.shiver) << "step " << i;
    EXPECT_EQ(key(0, bombKey), step.bomb ? 1 : 0) << "step " << i;
    EXPECT_EQ(key(0, jumpKey), step.jump ? 1 : 0) << "step " << i;
    EXPECT_EQ(key(0, remoteKey), step.remote ? 1 : 0) << "step " << i;
    ++i;
  }
  // The last two directions were Left and Up, so Down repeats neither of them and sets the counter
  // back to 0.
  ASSERT_TRUE(bot.walkToCell(cellIndex(5, 7)));
  EXPECT_EQ(bot.shiverCounter, 0) << "a new direction ends the shivering";
}

TEST_F(BotTreeTest, TheBotPressesTheKeyGroupItsSlotReads) {
  board(openBoard({kBot}));
  BotTree bot(0);
  analyse(bot);
  ASSERT_TRUE(bot.walkToCell(cellIndex(5, 3)));
  EXPECT_EQ(key(0, up), 1) << "joined with its own computer key set";
  // board() leaves the key bytes alone, so the Up pressed in the first half would otherwise still
  // be there and satisfy the check below.
  clear_area(layout::aiKeys);
  // Drawing slot 1 gives it control code 71. The line after replaces that with 64, the set slot 0
  // uses, so the press must show up in key group 0 and not in group 1. It has to follow board(),
  // which would write 71 again.
  board(openBoard({{5, 5, '1'}}));
  set(layout::controlCode, 1, 64);  // added by START with the first unused set
  BotTree added(1);
  analyse(added);
  ASSERT_TRUE(added.walkToCell(cellIndex(5, 3)));
  EXPECT_EQ(key(0, up), 1);
  EXPECT_EQ(key(1, up), 0);
}

struct DamageCase {
  const char* name;
  Saved bytes;
  Saved restored;
};

TEST_F(BotTreeTest, DamagedSavedBytesAreMadeSafeWithOneErrorLine) {
  // Only the damaged parts change. A running sequence at index 3 has no child left to run, so its
  // status and index both go to 0 while the root and the leaves keep theirs. The board has 19 x 13
  // = 247 cells, so cell 247 is one past the last and becomes 255. Buttons that are no direction
  // become 12, and the byte after them is kept.
  const DamageCase cases[] = {
      {"root index past its three children", {3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 12, 12, 0},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 12, 0}},
      {"a running sequence at its child count", {3, 1, 2, 3, 3, 1, 1, 1, 0, 0, 12, 12, 0},
       {3, 1, 2, 0, 0, 1, 1, 1, 0, 0, 12, 12, 0}},
      {"statuses out of range", {9, 0, 200, 0, 0, 4, 0, 0, 0, 0, 12, 12, 0},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 12, 0}},
      {"a bonus cell off the board", {0, 0, 0, 0, 0, 0, 0, 0, 0, 247, 12, 12, 0},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 12, 12, 0}},
      {"buttons that are no direction", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 7},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 12, 7}},
  };
  for (const DamageCase& test : cases) {
    // Errors gather from SetUp onwards, so they are emptied to count the lines of this case alone.
    errors.clear();
    BotTree bot(0);
    // Damaged bytes are repaired rather than refused, so the call still returns true. The case
    // with three bad statuses also logs a single line.
    EXPECT_TRUE(bot.unserialize(test.bytes.data()));
    EXPECT_EQ(saved(bot), test.restored) << test.name;
    EXPECT_EQ(damageLines(), 1) << test.name;
  }
}

TEST_F(BotTreeTest, IntactSavedBytesComeBackExactlyAndSilently) {
  // The last row has the sequence at index 3 like the damaged one above, but with status Success,
  // which makes that index valid. A bonus cell of 255 is accepted silently too.
  const Saved cases[] = {
      {3, 1, 2, 3, 1, 1, 3, 0, 0, 30, 7, 6, 2},
      {2, 3, 2, 2, 1, 2, 0, 0, 2, 255, 12, 12, 255},  // a finished composite keeps its index at the child count
      {1, 1, 2, 1, 3, 1, 1, 1, 0, 0, 4, 5, 0},
  };
  for (const Saved& bytes : cases) {
    errors.clear();
    BotTree bot(0);
    EXPECT_TRUE(bot.unserialize(bytes.data()));
    EXPECT_EQ(saved(bot), bytes);
    EXPECT_EQ(damageLines(), 0);
  }
}

}  // namespace
}  // namespace blastra::bots::testing
