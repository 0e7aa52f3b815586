// What the bots benchmark counts about players sharing a cell: a pair of
// computer players on one cell for more than 600 frames in a row is counted
// once a round, and nothing shorter or interrupted is.
#include <gtest/gtest.h>

#include "board_builder.h"
#include "match_observer.h"

namespace blastra::bots::testing {
namespace {

class SharedCellTest : public BotTest {
 protected:
  // Three computer players; 0 and 1 share cell (3, 3), 2 stands apart.
  void SetUp() override {
    BotTest::SetUp();
    board(openBoard({{3, 3, '0'}, {5, 3, '1'}, {9, 9, '2'}}));
    slot(1).at(3, 3);
  }

  void watch(int frames) {
    for (int frame = 0; frame < frames; ++frame) observer.afterFrame(result);
  }

  MatchObserver observer;
  MatchResult result;
};

TEST_F(SharedCellTest, APairOnOneCellForMoreThanTenSecondsCountsOnce) {
  watch(600);
  EXPECT_EQ(result.sharedCellPairs, 0) << "600 frames are not more than ten seconds";
  watch(1);
  EXPECT_EQ(result.sharedCellPairs, 1);
  watch(2000);
  EXPECT_EQ(result.sharedCellPairs, 1) << "a pair counts once a round";
  EXPECT_EQ(result.stuckPlayers, 0);
}

TEST_F(SharedCellTest, TheCountRestartsWhenThePairParts) {
  watch(400);
  slot(1).at(4, 3);
  watch(1);
  slot(1).at(3, 3);
  watch(400);
  EXPECT_EQ(result.sharedCellPairs, 0);
}

TEST_F(SharedCellTest, APlayerWhoDiesOnTheCellSharesItNoLonger) {
  watch(400);
  slot(1).dead();
  watch(300);
  EXPECT_EQ(result.sharedCellPairs, 0);
}

TEST_F(SharedCellTest, AComputerPlayerOnAHumansCellIsNoPair) {
  slot(0).human();
  watch(700);
  EXPECT_EQ(result.sharedCellPairs, 0);
}

TEST_F(SharedCellTest, EveryPairOfThreeOnOneCellCounts) {
  slot(2).at(3, 3);
  watch(601);
  EXPECT_EQ(result.sharedCellPairs, 3);
}

}  // namespace
}  // namespace blastra::bots::testing
