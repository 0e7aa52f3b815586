// Travel costs, the walk back to the button to press, and the walking step.
#include <array>
#include <deque>
#include <random>

#include "board_builder.h"
#include "bot_buttons.h"
#include "travel_costs.h"

namespace blastra::bots::testing {
namespace {

// The player stands on (10, 6), well away from the border, so its first step is free in all four
// directions.
const std::vector<std::string> kOpenBoard = {
    "###################",  //
    "#.................#",  //
    "#.................#",  //
    "#.................#",  //
    "#.................#",  //
    "#.................#",  //
    "#.........0.......#",  //
    "#.................#",  //
    "#.................#",  //
    "#.................#",  //
    "#.................#",  //
    "#.................#",  //
    "###################",  //
};

// Row 5 is a corridor from column 1 to 17; the player stands at its start.
std::vector<std::string> corridor(const std::string& row5) {
  // With walls everywhere else there is no way round an obstacle in row 5: a cell behind it is
  // reached through it, over it or not at all.
  std::vector<std::string> rows(kRows, std::string(kColumns, '#'));
  rows[5] = row5;
  return rows;
}

// Zero means no flame: burnsAt() would need an arrival before frame 0, and no arrival time is
// negative.
const ColumnGrid<uint32_t> kNoFlames{};
const ColumnGrid<bool> kNoDangers{};

using TravelTest = BotTest;

TEST_F(TravelTest, CentredPlayerAtNormalSpeedNeedsSixteenFramesACell) {
  board(kOpenBoard);
  BotTree bot(0);
  analyse(bot);
  const ColumnGrid<uint32_t>& cost = bot.travelGrid.cost;
  EXPECT_EQ(cost.at(10, 6), 0u);
  for (auto [c, r] : std::array<std::pair<int, int>, 4>{{{11, 6}, {9, 6}, {10, 5}, {10, 7}}})
    EXPECT_EQ(cost.at(c, r), 16u) << c << "," << r << dump(cost);
  EXPECT_EQ(cost.at(12, 6), 32u);
  EXPECT_EQ(cost.at(11, 7), 32u);
  // The search marks the border as settled before it starts, so these cells keep the value from
  // init().
  EXPECT_EQ(cost.at(0, 0), kUnreachable) << "border cells are never entered";
}

TEST_F(TravelTest, ThePositionInsideTheStartCellCorrectsTheFirstStepOnly) {
  board(kOpenBoard);
  // The offset of 4 pixels is worth 4 frames at this speed. A step right saves them (16 - 4 = 12)
  // and a step left adds them (20). Steps up and down also cost 20, since the player has to get
  // back in line first.
  slot(0).pixels(16 * 10 + 4 + 4, 16 * 6 - 7);  // 4 pixels right of the centre
  BotTree bot(0);
  analyse(bot);
  const ColumnGrid<uint32_t>& cost = bot.travelGrid.cost;
  EXPECT_EQ(cost.at(11, 6), 12u) << dump(cost);
  EXPECT_EQ(cost.at(9, 6), 20u);
  EXPECT_EQ(cost.at(10, 5), 20u);
  EXPECT_EQ(cost.at(10, 7), 20u);
  EXPECT_EQ(cost.at(12, 6), 28u) << "later steps cost 16";
  // The search itself starts from 0 here and writes the time to the centre only at the end, so the
  // 4 frames are not added to the other cells.
  EXPECT_EQ(cost.at(10, 6), 4u) << "the time to its own centre";
}

// Breadth-first distances in cells through free cells (0 where blocked).
ColumnGrid<int> cellDistances(int fromColumn, int fromRow) {
  ColumnGrid<int> distance;
  // -1 means not visited yet, and it remains on blocked and cut-off cells; callers test for a
  // negative distance.
  distance.fill(-1);
  std::deque<std::pair<int, int>> queue{{fromColumn, fromRow}};
  distance.at(fromColumn, fromRow) = 0;
  while (!queue.empty()) {
    auto [c, r] = queue.front();
    queue.pop_front();
    for (Direction d : kSearchOrder) {
      const int nc = c + stepColumn(d);
      const int nr = r + stepRow(d);
      if (nc < 1 || nr < 1 || nc > kColumns - 2 || nr > kRows - 2) continue;
      // Looks at blocks alone, so the result matches the travel grid only on boards without bombs,
      // monsters, flames or dangers.
      if (blockCode(nc, nr) != 0 || distance.at(nc, nr) >= 0) continue;
      distance.at(nc, nr) = distance.at(c, r) + 1;
      queue.push_back({nc, nr});
    }
  }
  return distance;
}

// A board of random bricks with the player on a free cell.
std::pair<int, int> randomBoard(std::mt19937& random, BotTest& test) {
  std::vector<std::string> rows(kRows, std::string(kColumns, '#'));
  for (int r = 1; r < kRows - 1; ++r) {
    for (int c = 1; c < kColumns - 1; ++c)
      rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = random() % 100 < 35 ? '+' : '.';
  }
  const int column = 1 + static_cast<int>(random() % (kColumns - 2));
  const int row = 1 + static_cast<int>(random() % (kRows - 2));
  // Overwrites whatever was drawn for this cell, so the player never starts inside a brick. It may
  // still be walled in by its neighbours.
  rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = '0';
  test.board(rows);
  return {column, row};
}

TEST_F(TravelTest, OnRandomBoardsWithoutHazardsACellCostsSixteenFramesPerStepOfTheShortestPath) {
  // A fixed seed gives the same boards on every run, so a failing board number can be reproduced.
  std::mt19937 random(24);
  for (int round = 0; round < 30; ++round) {
    auto [column, row] = randomBoard(random, *this);
    BotTree bot(0);
    analyse(bot);
    const ColumnGrid<int> distance = cellDistances(column, row);
    for (int c = 0; c < kColumns; ++c) {
      for (int r = 0; r < kRows; ++r) {
        // Three steps must cost exactly 48 frames. Cut-off cells are compared with kUnreachable
        // itself, as their -1 must not be multiplied.
        const uint32_t expected = distance.at(c, r) < 0 ? kUnreachable : 16u * static_cast<uint32_t>(distance.at(c, r));
        ASSERT_EQ(bot.travelGrid.cost.at(c, r), expected)
            << "board " << round << " cell " << c << "," << r << boardText() << dump(bot.travelGrid.cost);
      }
    }
  }
}

// Walks the player by the buttons alone and checks that every step lies on a shortest path, not
// merely that the target is reached in the end.
TEST_F(TravelTest, OnRandomBoardsFollowingTheButtonsReachesTheTarget) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    auto [column, row] = randomBoard(random, *this);
    const ColumnGrid<int> start = cellDistances(column, row);
    // The farthest reachable cell is the target.
    int targetColumn = column, targetRow = row;
    for (int c = 0; c < kColumns; ++c) {
      for (int r = 0; r < kRows; ++r) {
        // Cut-off cells hold -1 and never beat the start's 0. A walled-in player is thus its own
        // target, and the loop below takes no step.
        if (start.at(c, r) > start.at(targetColumn, targetRow)) targetColumn = c, targetRow = r;
      }
    }
    // Measured from the target once, as the bricks do not change during the walk.
    const ColumnGrid<int> toTarget = cellDistances(targetColumn, targetRow);
    travelCostGrid grid;
    for (int step = 0; step < start.at(targetColumn, targetRow); ++step) {
      // Costs count from where the player stands now, so they are computed again after each step;
      // the search resets all layers of the reused grid.
      updateTravelGrid(0, false, grid, kNoFlames, kNoDangers);
      bool jump = false;
      const int button = howToGo(0, targetColumn, targetRow, grid, jump);
      // Each comparison adds 0 or 1, so a button moves the player one cell. With kButtonNone it
      // stays where it is, and the check below fails because the distance has not dropped.
      const int c = xPlayer(0) + (button == kButtonRight) - (button == kButtonLeft);
      const int r = yPlayer(0) + (button == kButtonDown) - (button == kButtonUp);
      ASSERT_EQ(toTarget.at(c, r), toTarget.at(xPlayer(0), yPlayer(0)) - 1)
          << "board " << round << " step " << step << " button " << button << boardText();
      slot(0).at(c, r);
    }
    EXPECT_EQ(xPlayer(0), targetColumn);
    EXPECT_EQ(yPlayer(0), targetRow);
  }
}

struct PushCase {
  const char* name;
  std::string row5;
  bool push;
  uint32_t bombCellCost;
};

// The player starts on (1, 5), the bomb lies on (3, 5) and the cell that must be free is (4, 5). A
// bomb that can be pushed costs no extra time: two cells, 32 frames.
TEST_F(TravelTest, ABombCanBeWalkedIntoOnlyWhenItCanBePushed) {
  const PushCase cases[] = {
      {"push, free behind", "#0.o..............#", true, 32},
      {"push, brick behind", "#0.o+.............#", true, kUnreachable},
      {"push, bomb behind", "#0.oo.............#", true, kUnreachable},
      {"push, bonus behind", "#0.oe.............#", true, kUnreachable},
      {"push, disease behind", "#0.od.............#", true, kUnreachable},
      {"no push", "#0.o..............#", false, kUnreachable},
  };
  for (const PushCase& test : cases) {
    board(corridor(test.row5));
    // The last case has the same row as the first, so this bonus alone makes the difference
    // between 32 and kUnreachable.
    if (test.push) slot(0).push();
    BotTree bot(0);
    analyse(bot);
    EXPECT_EQ(bot.travelGrid.cost.at(3, 5), test.bombCellCost) << test.name << dump(bot.travelGrid.cost);
  }
}

TEST_F(TravelTest, WithTheJumpBonusABrickIsJumpedOverToTheFreeCellBeyond) {
  board(corridor("#.0+..............#"));
  slot(0).jump();
  BotTree bot(0);
  analyse(bot);
  // The brick would be reached after 16 frames and landing takes one more cell, 16 + 16 = 32. The
  // 16 goes to the jump layer, while the brick's own cost stays unreachable, since nobody can stop
  // there.
  EXPECT_EQ(bot.travelGrid.cost.at(4, 5), 32u) << dump(bot.travelGrid.cost);
  EXPECT_EQ(bot.travelGrid.jumpedHorizontally.at(3, 5), 16u);
  EXPECT_EQ(bot.travelGrid.cost.at(3, 5), kUnreachable);
  bool jump = false;
  EXPECT_EQ(howToGo(0, 4, 5, bot.travelGrid, jump), kButtonRight);
  EXPECT_TRUE(jump);

  // Two pixels would still pass isSomewhatInTheMiddleOfCell(), which accepts three; a jump asks
  // for a more exact position.
  slot(0).pixels(16 * 2 + 4 + 2, 16 * 5 - 7);  // two pixels right of the centre: not in the middle
  analyse(bot);
  // howToGo() only ever sets the flag, so the true left by the first call has to be cleared.
  jump = false;
  EXPECT_EQ(howToGo(0, 4, 5, bot.travelGrid, jump), kButtonLeft) << "back to the centre first";
  EXPECT_FALSE(jump);
}

// One flame on one corridor cell and whether the player may walk into it.
struct ArrivalFlameCase {
  const char* name;
  int flameColumn;  // arrival 16 x (column - 1)
  // The cell burns from 128 frames before this count up to, but not including, the count itself.
  uint32_t flameEnd;
  int invincibility;
  char item;
  bool entered;
};

// With the end at 100, arrivals at 48 and 96 burn and 112 does not; with the end at 300 the fire
// starts at 172, after an arrival at 48. Invincibility must exceed the arrival by more than the 16
// frames of a cell: 65 - 16 = 49 is later than 48, 64 - 16 = 48 is not.
TEST_F(TravelTest, AFlameStopsOnlyPathsArrivingWhileItBurns) {
  const ArrivalFlameCase cases[] = {
      {"arrives 48, flame ends 100", 4, 100, 0, '.', false},
      {"arrives 96, flame ends 100", 7, 100, 0, '.', false},
      {"arrives 112, flame ends 100", 8, 100, 0, '.', true},
      {"arrives 48, flame from 172 to 300", 4, 300, 0, '.', true},
      {"invincible past the arrival by more than a cell", 4, 100, 65, '.', true},
      {"invincible until one cell after the arrival", 4, 100, 64, '.', false},
      {"an invincibility bonus lies there", 4, 100, 0, 'i', true},
  };
  for (const ArrivalFlameCase& test : cases) {
    std::string row = "#0................#";
    // The plain cases put '.' over '.', which leaves the corridor as it was.
    row[static_cast<size_t>(test.flameColumn)] = test.item;
    board(corridor(row));
    slot(0).invincibility(test.invincibility);
    ColumnGrid<uint32_t> flame{};
    flame.at(test.flameColumn, 5) = test.flameEnd;
    travelCostGrid grid;
    // Called directly instead of through analyse(), so the flame times are exactly those of the
    // case and need no bomb on the board.
    updateTravelGrid(0, false, grid, flame, kNoDangers);
    const uint32_t arrival = 16u * static_cast<uint32_t>(test.flameColumn - 1);
    EXPECT_EQ(grid.cost.at(test.flameColumn, 5), test.entered ? arrival : kUnreachable) << test.name;
  }
}

// Down then left and left then down both take 32 frames, so the costs cannot decide and the choice
// must come from the player's slot.
TEST_F(TravelTest, PlayersBreakTiesInTheirOwnDirections) {
  // Target one column left of and one row below the player.
  for (auto [player, first] : std::array<std::pair<int, int>, 2>{{{1, kButtonDown}, {2, kButtonLeft}}}) {
    std::vector<std::string> rows = kOpenBoard;
    // Replaces the '0' of the copied board, so the tested player stands alone on (10, 6).
    rows[6][10] = static_cast<char>('0' + player);
    board(rows);
    BotTree bot(player);
    analyse(bot);
    bool jump = false;
    EXPECT_EQ(howToGo(player, 9, 7, bot.travelGrid, jump), first) << "player " << player;
  }
}

TEST_F(TravelTest, ADangerousCellIsAvoidedByTheSafeGridOnly) {
  board(kOpenBoard);
  ColumnGrid<bool> danger{};
  danger.at(11, 6) = true;
  travelCostGrid safe;
  // The danger grid is checked whatever `ignoreThreats` says; that flag lifts only flames,
  // monsters and jumping.
  updateTravelGrid(0, false, safe, kNoFlames, danger);
  EXPECT_EQ(safe.cost.at(11, 6), kUnreachable);
  // The straight way would take 32 frames. Going round through row 5 or row 7 takes four steps, 4
  // * 16 = 64.
  EXPECT_EQ(safe.cost.at(12, 6), 64u) << "around it" << dump(safe.cost);
}

}  // namespace
}  // namespace blastra::bots::testing
