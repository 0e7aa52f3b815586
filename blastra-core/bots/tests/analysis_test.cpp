// The board analysis: player grids, flames and dangers, monsters, and the
// small predicates over cells.
#include <map>

#include "accessors.h"
#include "board_builder.h"
#include "danger_grids.h"
#include "engine_memory.h"
#include "grid_functions.h"

namespace blastra::bots::testing {
namespace {

using AnalysisTest = BotTest;

// A grid drawn as 13 rows of 19 characters, each standing for a value.
template <typename T>
ColumnGrid<T> drawn(const std::vector<std::string>& rows, const std::map<char, T>& legend) {
  // Cells start as T{}, and characters missing from the legend give T{} too, so '.' means 0 or
  // false.
  ColumnGrid<T> grid{};
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // The drawing is indexed row first, the grid column first. Nothing checks the sizes, so a
      // drawing needs all 13 rows of 19 characters.
      const auto value = legend.find(rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
      grid.at(c, r) = value == legend.end() ? T{} : value->second;
    }
  }
  return grid;
}

// Compares the whole board, so a stray mark fails a test just as a missing one does.
template <typename T>
bool same(const ColumnGrid<T>& a, const ColumnGrid<T>& b) {
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      if (a.at(c, r) != b.at(c, r)) return false;
    }
  }
  return true;
}

// Bombs are placed by (column, row); in their specs the second value is the timer, the third the
// arm length and the last tells a remote bomb. Leaving flames or dangers empty expects a grid
// without any mark.
struct FlameCase {
  const char* name;
  std::vector<std::string> board;
  std::vector<std::pair<std::pair<int, int>, BombSpec>> bombs;
  std::vector<std::string> flames;   // 'a' 188, 'b' 148, 'c' 128, '0' explicitly 0
  std::vector<std::string> dangers;  // 'X' marked
};

// Only player 0 stands on this board, at column 1, row 1.
const std::vector<std::string> kEmpty = openBoard({{1, 1, '0'}});

TEST_F(AnalysisTest, BombsMarkWhenTheirFlamesBurnAndRemoteBombsMarkDanger) {
  // The expected time is the bomb's timer plus 128: 60 gives 188 and 20 gives 148. In the second
  // case both crosses cover (7, 5) and (5, 6), which keep the smaller 148. The right arm from (7,
  // 6) has length 3 but stops on the bonus at (9, 6), leaving (10, 6) unmarked. Neither bomb
  // stands in the other's cross, so each keeps its own time.
  const FlameCase cases[] = {
      {"a cross ends at the brick it reaches",
       openBoard({{1, 1, '0'}, {7, 5, '+'}}),
       {{{5, 5}, {-1, 60, 2, false}}},
       {"...................", "...................", "...................", ".....a.............",
        ".....a.............", "...aaaaa...........", ".....a.............", ".....a.............",
        "...................", "...................", "...................", "...................",
        "..................."},
       {}},
      {"crossing bombs keep the earlier flame; an arm stops after a bonus",
       openBoard({{1, 1, '0'}, {9, 6, 'e'}}),
       {{{5, 5}, {-1, 60, 2, false}}, {{7, 6}, {-1, 20, 3, false}}},
       {"...................", "...................", "...................", ".....a.b...........",
        ".....a.b...........", "...aaaab...........", "....bbbbbb.........", ".....a.b...........",
        ".......b...........", ".......b...........", "...................", "...................",
        "..................."},
       {}},
      {"a remote bomb leaves no flame time but marks its cross",
       kEmpty,
       {{{5, 5}, {-1, 60, 2, true}}},
       {},
       {"...................", "...................", "...................", ".....X.............",
        ".....X.............", "...XXXXX...........", ".....X.............", ".....X.............",
        "...................", "...................", "...................", "...................",
        "..................."}},
  };
  for (const FlameCase& test : cases) {
    board(test.board);
    for (const auto& [cell, spec] : test.bombs) bomb(cell.first, cell.second, spec);
    BotTree bot(0);
    analyse(bot);
    // An empty drawing cannot go through drawn, which would index rows that do not exist.
    const auto flames = test.flames.empty() ? ColumnGrid<uint32_t>{}
                                            : drawn<uint32_t>(test.flames, {{'a', 188}, {'b', 148}, {'c', 128}});
    const auto dangers = test.dangers.empty() ? ColumnGrid<bool>{} : drawn<bool>(test.dangers, {{'X', true}});
    EXPECT_TRUE(same(bot.flameGrid, flames)) << test.name << dump(bot.flameGrid);
    EXPECT_TRUE(same(bot.dangerGrid, dangers)) << test.name << dump(bot.dangerGrid);
  }
}

TEST_F(AnalysisTest, ARemoteHolderThatIsInvincibleCountsAsARemoteBombUnderItself) {
  board(openBoard({{1, 1, '0'}, {6, 5, '1'}}));
  // No bomb lies on the board: the marks must come from the holder alone, with arms of one cell as
  // its flame length is 1.
  slot(1).remote().flame(1).invincibility(50).team(1);
  BotTree bot(0);
  analyse(bot);
  const auto expected =
      drawn<bool>({"...................", "...................", "...................", "...................",
                   "......X............", ".....XXX...........", "......X............", "...................",
                   "...................", "...................", "...................", "...................",
                   "..................."},
                  {{'X', true}});
  EXPECT_TRUE(same(bot.dangerGrid, expected)) << dump(bot.dangerGrid);

  BotTree itself(1);
  analyse(itself);
  EXPECT_FALSE(itself.dangerGrid.at(6, 5)) << "not for the holder itself";
  slot(1).invincibility(0);
  // Analyses with the same BotTree again, so this also needs the marks of the first run to be
  // cleared.
  analyse(bot);
  EXPECT_FALSE(bot.dangerGrid.at(6, 5)) << "not once its invincibility is over";
}

TEST_F(AnalysisTest, BurningCellsAreDeadlyForTheNext128Frames) {
  board(openBoard({{1, 1, '0'}, {3, 2, '*'}}));
  // The cross of this bomb covers the burning cell (3, 2) as well. There the burning flame's 128
  // has to win over 500 + 128 = 628, which (2, 3), reached by the bomb alone, does show.
  bomb(2, 2, {-1, 500, 1, false});
  BotTree bot(0);
  analyse(bot);
  EXPECT_EQ(bot.flameGrid.at(3, 2), 128u) << "a flame burns there now, whatever the bomb";
  EXPECT_EQ(bot.flameGrid.at(2, 3), 628u);
}

// setup adjusts the players, bombs or engine memory once the board is laid out and before the
// analysis; the dangers are always drawn in full.
struct DangerCase {
  const char* name;
  std::vector<std::string> board;
  std::function<void(AnalysisTest&)> setup;
  std::vector<std::string> dangers;
};

TEST_F(AnalysisTest, DangerGrid) {
  // Walls above, left and right of (10, 5) leave one way out, downwards, where player 1 stands.
  // The cases that expect no mark on this board each change one condition of that fear.
  const std::vector<std::string> deadEnd =
      openBoard({{1, 1, '0'}, {10, 4, '#'}, {9, 5, '#'}, {11, 5, '#'}, {10, 6, '1'}});
  const std::vector<std::string> deadEndMarked = gridOf({{10, 5, 'X'}});
  // Full rows of dots, because these drawings go straight to drawn, with no special case for an
  // empty one.
  const std::vector<std::string> none(kRows, std::string(kColumns, '.'));
  // Raw grid indices are row * 32 + column: 5 * 32 + 10 is the dead end (10, 5) itself. The two
  // walled-in monsters differ in room: columns 4 to 6 of row 4 are three cells and are all marked,
  // while columns 4 to 8 are five and only the monster's own cell is.
  const DangerCase cases[] = {
      {"a sick player marks its cell and its neighbours",
       openBoard({{1, 1, '0'}, {6, 5, '1'}}),
       [](AnalysisTest& t) { t.slot(1).disease(2); },
       {"...................", "...................", "...................", "...................",
        "......X............", ".....XXX...........", "......X............", "...................",
        "...................", "...................", "...................", "...................",
        "..................."}},
      {"the bot's own disease marks nothing", kEmpty, [](AnalysisTest& t) { t.slot(0).disease(2); }, none},
      {"a monster marks its cell", openBoard({{1, 1, '0'}, {9, 3, 'M'}}), [](AnalysisTest&) {}, gridOf({{9, 3, 'X'}})},
      {"a dead end next to an enemy", deadEnd, [](AnalysisTest&) {}, deadEndMarked},
      {"no dead-end fear of a team-mate", deadEnd, [](AnalysisTest& t) { t.slot(1).team(0); }, none},
      {"no dead-end fear while invincible", deadEnd, [](AnalysisTest& t) { t.slot(0).invincibility(1); }, none},
      {"no dead-end fear of a cell holding an extra life", deadEnd,
       [](AnalysisTest&) { set(layout::itemGrid, 5 * 32 + 10, 94); }, none},
      {"a strongly invincible bot fears nothing but the closing arena, even a remote bomb", deadEnd,
       [](AnalysisTest& t) {
         t.slot(0).invincibility(200);
         // On this open ground a remote bomb would mark its cross for an ordinary bot; the
         // expected grid shows none of it.
         t.bomb(3, 3, {-1, 60, 2, true});
         set(layout::apocalypseActive, 1);
         // The fill comes first, as it would wipe out the single 63 set after it. That value goes
         // to index 7 * 32 + 2, cell (2, 7), the only one expected to be marked.
         fill_bytes(layout::apocalypseGrid.offset, 200, layout::apocalypseGrid.size);
         set(layout::apocalypseGrid, 7 * 32 + 2, 63);
       },
       gridOf({{2, 7, 'X'}})},
      {"a monster boxed into three cells makes them dangerous",
       {"###################", "#0................#", "#.................#", "#..#####..........#",
        "#..#M..#..........#", "#..#####..........#", "#.................#", "#.................#",
        "#.................#", "#.................#", "#.................#", "#.................#",
        "###################"},
       [](AnalysisTest&) {},
       gridOf({{4, 4, 'X'}, {5, 4, 'X'}, {6, 4, 'X'}})},
      {"a monster with five cells to roam is left alone (but its own cell)",
       {"###################", "#0................#", "#.................#", "#..#######........#",
        "#..#M....#........#", "#..#######........#", "#.................#", "#.................#",
        "#.................#", "#.................#", "#.................#", "#.................#",
        "###################"},
       [](AnalysisTest&) {},
       gridOf({{4, 4, 'X'}})},
  };
  for (const DangerCase& test : cases) {
    board(test.board);
    // Has to follow board, since it changes what the board has just placed.
    test.setup(*this);
    BotTree bot(0);
    analyse(bot);
    EXPECT_TRUE(same(bot.dangerGrid, drawn<bool>(test.dangers, {{'X', true}}))) << test.name << dump(bot.dangerGrid);
  }
}

TEST_F(AnalysisTest, APlayerGridCellHoldsEveryTeamThereAndWhoCanBeKilled) {
  board(kEmpty);
  // Slots 1 and 2 share one cell but differ in team, invincibility and victories, so each grid
  // shows how it combines two players.
  slot(1).at(4, 4).team(1).invincibility(200).victories(3);
  slot(2).at(4, 4).team(2).human().victories(1);
  set(layout::playerState, 1, 1);
  set(layout::playerState, 2, 1);
  set(layout::playerCount, 3);
  // The engine values were changed directly, so grids cached from the earlier state have to be
  // dropped before they are read.
  invalidateSharedGrids();
  EXPECT_EQ(playerGridAt(4, 4), 0b110u);
  // Player 1 cannot be killed at 200, yet its team bit is there: adding player 2 copies the cell's
  // teams gathered so far, 0b010 | 0b100, and not just its own 0b100.
  EXPECT_EQ(killablePlayerGridAt(4, 4), 0b110u) << "the value when the killable player was added";
  EXPECT_EQ(humanPlayerAt(4, 4), 1);
  // The larger count stays: neither the sum 4 nor the 1 of the player added later.
  EXPECT_EQ(victoriesGridAt(4, 4), 3);
  EXPECT_TRUE(playerInCell(4, 4));
  EXPECT_FALSE(monsterInCell(4, 4));
}

TEST_F(AnalysisTest, AMonsterAboutToTurnIntoACellMarksIt) {
  board(openBoard({{1, 1, '0'}, {6, 5, 'M'}}));
  // From (6, 5), heading 24 leads up, 0 down, 8 right and 16 left; rows grow downwards.
  for (auto [heading, column, row] :
       std::vector<std::tuple<uint32_t, int, int>>{{24, 6, 4}, {0, 6, 6}, {8, 7, 5}, {16, 5, 5}}) {
    slot(1).heading(heading);
    BotTree bot(0);
    analyse(bot);
    // This grid is indexed by the flat cell index, not by column and row.
    EXPECT_TRUE(bot.monsterIsComingGrid[static_cast<size_t>(cellIndex(column, row))]) << "heading " << heading;
  }
}

TEST_F(AnalysisTest, FastestPlayersToACell) {
  board(kEmpty);
  invalidateSharedGrids();
  EXPECT_FALSE(isSameTeamTwoFastestToCell(5, 5)) << "one living player";
  slot(0).dead();
  EXPECT_TRUE(isSameTeamTwoFastestToCell(5, 5)) << "nobody";
  // Players 0 and 1 are both 8 cells from (9, 1), while player 2 needs 8 + 10 = 18, so the two
  // fastest are 0 and 1.
  board(openBoard({{1, 1, '0'}, {17, 1, '1'}, {1, 11, '2'}}));
  EXPECT_TRUE(isPlayerFastestToCell(0, 9, 1)) << "a tie counts as fastest";
  EXPECT_TRUE(isPlayerFastestToCell(1, 9, 1));
  EXPECT_FALSE(isSameTeamTwoFastestToCell(9, 1));
  // Only the team changes, so the same two fastest players now give the opposite answer.
  slot(1).team(0);
  EXPECT_TRUE(isSameTeamTwoFastestToCell(9, 1));
  slot(1).rollers();
  EXPECT_FALSE(isPlayerFastestToCell(0, 9, 1)) << "rollers halve the time";
}

TEST_F(AnalysisTest, CellPredicates) {
  board(openBoard({{1, 1, '0'}, {4, 1, '#'}, {3, 2, '#'}, {5, 2, '#'}, {4, 3, 'o'}, {11, 5, '#'}, {13, 5, '#'}}));
  EXPECT_TRUE(isCellCulDeSac(4, 2)) << "walls on three sides and a bomb below";
  EXPECT_FALSE(isCellCulDeSac(1, 1)) << "two ways out";
  // Walls stand left and right only; the cells above and below are open. The item set next, at
  // index 4 * 32 + 12, lies on (12, 4) and leaves just the way down.
  EXPECT_FALSE(isCellCulDeSac(12, 5));
  set(layout::itemGrid, 4 * 32 + 12, 74);
  EXPECT_TRUE(isCellCulDeSac(12, 5)) << "a disease bonus closes a way out";
  set(layout::blockGrid, 1 * 32 + 2, 1);
  EXPECT_FALSE(isCellCulDeSac(1, 0)) << "the border never is one";
  // Codes from 54 on form blocks of ten, with type (code - 54) / 10 + 1: 63 gives 1, 64 gives 2
  // and 104 gives 6. The last type breaks the pattern: 12 covers both 164 and 193. The pairs sit
  // on the edges of blocks, where an off-by-one would show, and 53 and 194 on either side give 0.
  for (auto [code, type] : std::vector<std::pair<uint8_t, int>>{
           {53, 0}, {54, 1}, {63, 1}, {64, 2}, {104, 6}, {163, 11}, {164, 12}, {193, 12}, {194, 0}}) {
    set(layout::itemGrid, 9 * 32 + 9, code);
    EXPECT_EQ(bonusInCell(9, 9), type) << "item " << static_cast<int>(code);
  }
}

}  // namespace
}  // namespace blastra::bots::testing
