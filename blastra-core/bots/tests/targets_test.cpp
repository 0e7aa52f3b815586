// Target choices: the bonus to fetch, the cell to bomb from, the cell to hide
// in, and the remote trigger.
#include "board_builder.h"
#include "danger_grids.h"
#include "engine_memory.h"
#include "explosion_scores.h"
#include "grid_functions.h"
#include "remote_trigger.h"

namespace blastra::bots::testing {
namespace {

using TargetTest = BotTest;

// The list is taken by value, so the mark put in front of it never reaches the case table. The
// cases therefore name only what stands on the board besides the bot.
std::vector<Mark> withBot(std::vector<Mark> marks) {
  marks.insert(marks.begin(), kBot);
  return marks;
}

// One board and the cell the bot should fetch from. The bot stands on (5, 5), so a bonus on (7, 5)
// is two cells or 32 frames away and one on (4, 5) a single cell or 16 frames.
struct BonusCase {
  const char* name;
  std::vector<Mark> board;
  // Runs after the board is laid out and before the analysis, so that the analysis sees its
  // changes to the players.
  std::function<void(TargetTest&)> setup;
  int bestCell;  // cell index or kNoBonusCell
};

TEST_F(TargetTest, TheBestBonusWeighsTravelTimeByTypeAndWhoGetsThereFirst) {
  const BonusCase cases[] = {
      {"a remote control 32 frames away beats an extra bomb 16 frames away",
       {{7, 5, 'r'}, {4, 5, 'e'}},
       [](TargetTest&) {},
       cellIndex(7, 5)},
      {"the nearer of two extra bombs", {{8, 5, 'e'}, {3, 5, 'e'}}, [](TargetTest&) {}, cellIndex(3, 5)},
      {"a far bonus is fetched when nobody is faster", {{13, 5, 'e'}}, [](TargetTest&) {}, cellIndex(13, 5)},
      {"a far bonus is left to a faster player", {{12, 5, 'e'}, {13, 5, '1'}}, [](TargetTest&) {}, kNoBonusCell},
      {"an unwanted jump bonus is left when a team-mate is next fastest",
       {{6, 5, 'j'}, {9, 5, '1'}},
       [](TargetTest& t) {
         // Holding jump already is what makes the jump bonus unwanted. This case and the next
         // differ only in the team of slot 1, which decides between leaving the bonus and denying
         // it to an enemy.
         t.slot(0).jump();
         t.slot(1).team(0);
       },
       kNoBonusCell},
      {"an unwanted jump bonus is taken before an enemy gets it",
       {{6, 5, 'j'}, {9, 5, '1'}},
       [](TargetTest& t) { t.slot(0).jump(); },
       cellIndex(6, 5)},
      {"an unwanted clock bonus is still worth fetching", {{6, 5, 'c'}}, [](TargetTest&) {}, cellIndex(6, 5)},
      {"nothing to fetch", {}, [](TargetTest&) {}, kNoBonusCell},
  };
  for (const BonusCase& test : cases) {
    board(openBoard(withBot(test.board)));
    test.setup(*this);
    BotTree bot(0);
    analyse(bot);
    EXPECT_EQ(bot.calculateBestCellToPickUpBonus(), test.bestCell) << test.name << boardText();
  }
}

// Checks that bestBonusCell() filters the cached choice when it is asked: the timer changes below
// without a new analysis, and the answer must change with it.
TEST_F(TargetTest, TheCachedBonusIsATargetOnlyWhileItCanBeReachedSafely) {
  board(openBoard({kBot, {7, 5, 'e'}}));
  BotTree bot(0);
  setFrame(1000);  // (frame + slot) & 7 == 0: the bonus is chosen in this analysis
  analyse(bot);
  ASSERT_EQ(bot.bestBonusCell(), cellIndex(7, 5));
  set(layout::roundTimer, 99);
  EXPECT_EQ(bot.bestBonusCell(), kNoCell) << "a round about to be won";
  set(layout::roundTimer, 100);
  // The timer is back at 100 first, so the missing target comes from the bomb and not from the
  // round's end. Flames of length 2 from (7, 7) cover (7, 6) and (7, 5), the bonus cell.
  bomb(7, 7, {-1, 100, 2, false});
  analyse(bot);
  EXPECT_EQ(bot.bestBonusCell(), kNoCell) << "under a coming flame";
  // The cache marks "no bonus" with kNoBonusCell, but the getter must turn it into kNoCell, the
  // value it also gives for a bonus that may not be fetched.
  bot.cachedBestBonusCell = kNoBonusCell;
  EXPECT_EQ(bot.bestBonusCell(), kNoCell);
}

TEST_F(TargetTest, BombingScores) {
  board(openBoard({kBot, {8, 5, '1'}, {5, 7, 'M'}, {10, 3, '+'}, {3, 8, '+'}}));
  // Blocks the four neighbours of the brick on (10, 3). The grid has 32 entries a row, so (9, 3)
  // is entry 3 * 32 + 9 = 105.
  for (auto [c, r] : std::vector<std::pair<int, int>>{{9, 3}, {11, 3}, {10, 2}, {10, 4}})
    set(layout::blockGrid, static_cast<uint64_t>(r * 32 + c), 1);
  slot(1).victories(2);
  slot(0).bombs(2);
  // The scores are asked for directly, without analyse(), so grids cached before the changes made
  // by hand above have to be dropped first. The later changes to players, bombs and items are
  // followed by the same call for the shared grids.
  invalidateSharedGrids();
  invalidateDangerCaches();
  EXPECT_EQ(scoreForBombingCell(0, 8, 5, 3, false), 5) << "an enemy of two victories";
  EXPECT_EQ(scoreForBombingCell(0, 5, 7, 2, true), 12) << "a monster at distance 2";
  EXPECT_EQ(scoreForBombingCell(0, 10, 3, 1, false), 5) << "a brick walled in on all sides";
  EXPECT_EQ(scoreForBombingCell(0, 3, 8, 1, false), 1) << "a brick in the open";
  // Same cell and distance as the walled-in brick above; the last argument alone takes the score
  // from 5 to 0.
  EXPECT_EQ(scoreForBombingCell(0, 10, 3, 1, true), 0) << "bricks count only when asked";
  slot(0).bombs(1);
  // The zero expected next depends on this: the monster on (5, 7) must have a way to the bot, or
  // having one bomb left would be no reason to hold it back.
  ASSERT_TRUE(canPlayerBeReachedByMonster(0));
  EXPECT_EQ(scoreForBombingCell(0, 10, 3, 1, false), 0) << "one bomb left and a monster on its way";
  slot(1).human();
  invalidateSharedGrids();
  EXPECT_EQ(scoreForBombingCell(0, 8, 5, 3, false), 6) << "a human enemy";
  slot(1).team(0);
  invalidateSharedGrids();
  EXPECT_EQ(scoreForBombingCell(0, 8, 5, 3, false), 0) << "a team-mate";
  bomb(12, 9);
  set(layout::itemGrid, 9 * 32 + 13, 74);
  invalidateSharedGrids();
  EXPECT_EQ(scoreForBombingCell(0, 12, 9, 0, false), 2) << "a bomb";
  EXPECT_EQ(scoreForBombingCell(0, 13, 9, 0, false), 2) << "a disease bonus";
}

// Flames of length 4 from (2, 6) cover columns 3 to 6 of the corridor and the pocket on (2, 5), so
// no free cell remains. From (5, 6) they cover columns 4 to 1 but miss the pocket, which lies off
// their line.
TEST_F(TargetTest, ABombCellWithoutEscapeScoresNegativeAndIsNeverChosen) {
  // A corridor between two bricks with one side pocket at its left end.
  std::vector<std::string> rows(kRows, std::string(kColumns, '#'));
  rows[5] = "##.################";
  rows[6] = "#+...0+############";
  board(rows);
  slot(0).flame(4);
  BotTree bot(0);
  analyse(bot);
  EXPECT_LT(bot.bestExplosionsGrid.at(2, 6), 0)
      << "its flames would cover every cell left" << dump(bot.bestExplosionsGrid);
  EXPECT_GT(bot.bestExplosionsGrid.at(5, 6), 0) << "the pocket stays open";
  EXPECT_NE(bot.bestCellToDropABomb(), cellIndex(2, 6));
  // Without this check the one above would also pass if the bot had found no cell at all.
  EXPECT_NE(bot.bestCellToDropABomb(), kNoCell);
}

// With no side pocket, flames of length 8 from (8, 6) cover the whole corridor, so only time can
// save the bot. The far end is seven cells away: 7 * 16 = 112 frames at normal speed, 7 * 64 = 448
// when slow.
TEST_F(TargetTest, ACellUnderTheBotsOwnFlamesIsAnEscapeWhenReachedAfterThem) {
  std::vector<std::string> rows(kRows, std::string(kColumns, '#'));
  rows[6] = "#.......0+#########";
  board(rows);
  slot(0).flame(8);
  BotTree bot(0);
  analyse(bot);
  EXPECT_LT(bot.bestExplosionsGrid.at(8, 6), 0) << "the far end is reached in 112 frames, under the flames";
  slot(0).disease(2);  // slow: 64 frames a cell, the far end in 448
  analyse(bot);
  EXPECT_GT(bot.bestExplosionsGrid.at(8, 6), 0) << "the flames are over when the far end is reached";
}

// A sick enemy makes its cell and the four around it dangerous; the bot's
// own cell is one of them, and a bomb dropped where it stands still counts.
TEST_F(TargetTest, TheBotsOwnCellIsScoredEvenWhenItIsDangerous) {
  board(openBoard({kBot, {6, 5, '1'}}));
  slot(1).disease(2);
  BotTree bot(0);
  analyse(bot);
  // Both cells must be dangerous for the comparison below to mean anything: one is scored and the
  // other stays at 0 only because the bot stands on the first.
  ASSERT_TRUE(bot.dangerGrid.at(5, 5));
  ASSERT_TRUE(bot.dangerGrid.at(6, 4));
  EXPECT_GT(bot.bestExplosionsGrid.at(5, 5), 0) << dump(bot.bestExplosionsGrid);
  EXPECT_EQ(bot.bestExplosionsGrid.at(6, 4), 0) << "another dangerous cell" << dump(bot.bestExplosionsGrid);
}

// The cells (3, 4) and (7, 4) are each three steps from (5, 5) and next to one brick, so nothing
// but the player's slot can break the tie.
TEST_F(TargetTest, BotsFacingEqualScoresPickDifferentCells) {
  board(openBoard({kBot, {2, 4, '+'}, {8, 4, '+'}}));
  BotTree first(0);
  analyse(first);
  EXPECT_EQ(first.bestCellToDropABomb(), cellIndex(3, 4)) << dump(first.bestExplosionsGrid);
  board(openBoard({{2, 4, '+'}, {8, 4, '+'}, {5, 5, '1'}}));
  // Slot 0 has no mark on this second board; dead, it leaves player 1 with the same choice between
  // two bricks that player 0 had.
  slot(0).dead();
  BotTree second(1);
  analyse(second);
  EXPECT_EQ(second.bestCellToDropABomb(), cellIndex(7, 4));
}

TEST_F(TargetTest, TheSafeCellIsPreferablyOneWhereABombWouldDoDamage) {
  board(openBoard({kBot, {8, 9, '+'}}));
  BotTree bot(0);
  analyse(bot);
  const int safe = bot.bestSafeCell();
  EXPECT_NE(bot.bestExplosionsGrid.at(columnOf(safe), rowOf(safe)), 0);
  // (7, 9) also touches the brick and is six steps away like (8, 8), so this value pins down how
  // the tie falls as well.
  EXPECT_EQ(safe, cellIndex(8, 8)) << "the nearest cell next to the brick";
  board(openBoard({kBot}));
  analyse(bot);
  EXPECT_EQ(bot.bestSafeCell(), bot.getCurrentCell()) << "nothing better than where it stands";
  // A bomb of length 1 under the bot itself: staying put, right on the empty board just before, is
  // now the one wrong answer.
  bomb(5, 5, {-1, 30, 1, false});
  analyse(bot);
  EXPECT_FALSE(bot.amISafe());
  EXPECT_NE(bot.bestSafeCell(), bot.getCurrentCell());
}

// One board with its bombs and whether the bot should set off its remote one. The bot stands on
// (5, 5) and the flames have length 1, so a bomb on (8, 5) spares it while one on (6, 5) hits it.
struct RemoteCase {
  const char* name;
  std::vector<Mark> board;
  std::function<void(TargetTest&)> setup;
  bool fire;
};

TEST_F(TargetTest, TheRemoteIsFiredWhenItsFlamesWouldHitEnemiesAndSpareTheTeam) {
  const RemoteCase cases[] = {
      {"an enemy in the cross",
       {{9, 5, '1'}},
       [](TargetTest& t) {
         t.bomb(8, 5, {0, 100, 1, true});
       },
       true},
      {"nobody in the cross",
       {{12, 5, '1'}},
       [](TargetTest& t) {
         // The cross ends at column 9, three short of the enemy.
         t.bomb(8, 5, {0, 100, 1, true});
       },
       false},
      {"no remote held",
       {{9, 5, '1'}},
       [](TargetTest& t) {
         t.bomb(8, 5, {0, 100, 1, true});
         set(layout::bombRecord, 4, 0);
       },
       false},
      {"an enemy reached through a chained bomb",
       {{9, 6, '1'}},
       [](TargetTest& t) {
         t.bomb(8, 5, {0, 100, 1, true});
         // The first bomb reaches (8, 6) but not the enemy on (9, 6). Only this second bomb, set
         // off by the first, carries the flames there.
         t.bomb(8, 6, {1, 100, 1, false});
       },
       true},
      {"the bot itself in the cross",
       {{7, 5, '1'}},
       [](TargetTest& t) {
         t.bomb(6, 5, {0, 100, 1, true});
       },
       false},
      {"the bot itself in the cross, but it is worth a life",
       {{7, 5, '1'}},
       [](TargetTest& t) {
         t.bomb(6, 5, {0, 100, 1, true});
         // The layout is that of the case before, so the lives set here are what turns the answer
         // to firing.
         t.slot(0).lives(1);
       },
       true},
      {"the bot itself in the cross, but invincibility makes losing a life acceptable",
       {{7, 5, '1'}},
       [](TargetTest& t) {
         t.bomb(6, 5, {0, 100, 1, true});
         t.slot(0).invincibility(128);
       },
       true},
      {"a team-mate in the cross, the enemies too many to trade a life",
       {{9, 5, '1'}, {8, 6, '2'}, {12, 9, '3'}},
       [](TargetTest& t) {
         t.bomb(8, 5, {0, 100, 1, true});
         // Puts slot 2 on the bot's side. The cross then hits one enemy and one team-mate, while
         // the second enemy on (12, 9) is out of reach.
         t.slot(2).team(0);
       },
       false},
  };
  for (const RemoteCase& test : cases) {
    board(openBoard(withBot(test.board)));
    // Given before the case's own setup, so that a case can take the remote away again.
    slot(0).remote().flame(1);
    test.setup(*this);
    invalidateSharedGrids();
    EXPECT_EQ(shouldActivateRemote(0), test.fire) << test.name << boardText();
  }
}

TEST_F(TargetTest, WhereThePlayerStandsInItsCell) {
  board(openBoard({kBot}));
  BotTree bot(0);
  struct Offset {
    int dx, dy;
    bool somewhat;
  };
  for (Offset o :
       {Offset{0, 0, true}, Offset{3, -3, true}, Offset{-3, 3, true}, Offset{4, 0, false}, Offset{0, -4, false}}) {
    // A cell's centre is at x = 16 * column + 4 and y = 16 * row - 7, here (84, 73). Three pixels
    // off on both axes still count as the middle, four on a single axis do not.
    slot(0).pixels(16 * 5 + 4 + o.dx, 16 * 5 - 7 + o.dy);
    EXPECT_EQ(bot.isSomewhatInTheMiddleOfCell(), o.somewhat) << o.dx << "," << o.dy;
  }
}

}  // namespace
}  // namespace blastra::bots::testing
