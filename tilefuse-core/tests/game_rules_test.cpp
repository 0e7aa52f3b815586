// The puzzle's rules: moves as tables of boards, scoring, spawning, the win
// with keep going, game over and the screen states.
#include "game_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "board_helpers.h"
#include "game_move.h"
#include "game_random.h"

namespace tilefuse_test {
namespace {

// Boards hold exponents, so 1 stands for a 2 and 2 for a 4, while the case names give the tile
// values.
struct MoveCase {
  const char* name;
  Board before;
  unsigned key;
  Board after;  // without the spawned tile
  int32_t points;
};

// Cells that differ between the expected board and the actual one: exactly
// the spawned tile when the move changed something, nothing otherwise.
void ExpectBoardWithSpawn(const Board& expected, const Board& actual, bool spawned, const char* name) {
  int differences = 0;
  for (int index = 0; index < kCellCount; ++index) {
    if (expected[index] == actual[index]) continue;
    ++differences;
    // A difference is allowed only where the expected board is empty, so a tile that is missing or
    // wrong fails even if the count comes out right.
    EXPECT_EQ(expected[index], 0) << name << " cell " << index;
    EXPECT_TRUE(actual[index] == 1 || actual[index] == 2) << name << " cell " << index;
  }
  EXPECT_EQ(differences, spawned ? 1 : 0) << name;
}

// A merge scores twice the tile it makes, and pairing starts at the wall the tiles move towards. 2
// 2 2 to the right becomes 2 4 for 8 points, and 2 2 2 2 becomes 4 4 for 16 because the new tiles
// do not merge again.
TEST(TilefuseRules, MovesSlideAndMergeEachTileOnce) {
  const MoveCase cases[] = {
      {"2 2 2 2 left",
       {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       kLeft,
       {2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       16},
      {"2 _ 2 2 left",
       {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       kLeft,
       {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       8},
      {"4 2 2 left: the new 4 stays",
       {2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       kLeft,
       {2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       8},
      {"2 2 2 _ right",
       {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       kRight,
       {0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       8},
      {"_ 4 _ 4 right over a gap",
       {0, 0, 0, 0, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0},
       kRight,
       {0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0},
       16},
      {"column 2 2 4 4 up",
       {1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0},
       kUp,
       {2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       8 + 16},
      {"column 8 _ _ 8 down",
       {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0},
       kDown,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0},
       32},
      {"slide without merge down",
       {0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       kDown,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0},
       0},
      {"several rows at once left",
       {0, 0, 1, 1, 3, 0, 0, 3, 0, 2, 0, 1, 0, 0, 0, 0},
       kLeft,
       {2, 0, 0, 0, 4, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0},
       8 + 32},
      {"two 2^17 tiles do not merge",
       {17, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       kRight,
       {0, 0, 17, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       0},
  };
  for (const MoveCase& c : cases) {
    // Each case starts from a fresh record, so the total score afterwards equals the points of
    // this one move.
    SetBoard(c.before);
    Tap(c.key);
    ExpectBoardWithSpawn(c.after, GetBoard(), true, c.name);
    EXPECT_EQ(game_get_score(), c.points) << c.name;
    EXPECT_EQ(*game_get_delta_score(), c.points) << c.name;
    // The timer rests at 1.0 and drops below it only when points were scored, so a slide without a
    // merge leaves it alone.
    EXPECT_EQ(*game_get_delta_score_time() < 1.0f, c.points != 0) << c.name;
    EXPECT_EQ(game_get_state(), STATE_PLAYING) << c.name;
  }
}

TEST(TilefuseRules, AMoveThatChangesNothingAddsNoTile) {
  const Board before = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Four different tiles along the top row can neither slide nor merge to the left or upwards.
  for (unsigned key : {kLeft, kUp}) {
    SetBoard(before);
    Tap(key);
    EXPECT_EQ(GetBoard(), before);
    EXPECT_EQ(*game_get_delta_score_time(), 1.0f);
  }
}

TEST(TilefuseRules, AMergedTileRemembersItsSourceAndSlidesFromThere) {
  SetBoard({1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Tap(kLeft);
  const game_cell& merged = game_get_grid()[0];
  EXPECT_EQ(merged.exponent, 2);
  EXPECT_EQ(merged.merge_source, 4u);  // cell 3, stored as index + 1
  EXPECT_EQ(merged.previous_column, 3);
  // The slide is still at its start after both frames of the tap, with column 3 as the place it
  // begins from.
  EXPECT_EQ(merged.slide_progress, 0.0f);
}

TEST(TilefuseRules, UpWinsOverLeftInTheSameFrame) {
  SetBoard({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
  Frame(kUp | kLeft);
  // The tile starts in cell 7. Up alone takes it to cell 3, left alone would take it to cell 4,
  // and doing both would end in cell 0.
  EXPECT_EQ(game_get_grid()[3].exponent, 1);
}

TEST(TilefuseRules, WinAtTwoToTheElevenThenKeepGoing) {
  SetBoard({10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Tap(kLeft);
  EXPECT_EQ(game_get_state(), STATE_WON);
  EXPECT_EQ(GetBoard(), (Board{11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "no tile after the winning move";
  EXPECT_EQ(game_data()->won, 1);
  // The merge makes 2048 and scores 4096, and winning already carries that into the best score.
  EXPECT_EQ(game_get_best_score(), 4096);

  Frame(kSelect);
  EXPECT_EQ(game_get_state(), STATE_WON) << "acts on the release";
  Frame(0);
  EXPECT_EQ(game_get_state(), STATE_PLAYING);
  int tiles = 0;
  for (int32_t exponent : GetBoard()) tiles += exponent != 0;
  // The winning tile plus the one held back after the winning move.
  EXPECT_EQ(tiles, 2) << "exactly one tile added";

  // A second 2^11 tile does not win again.
  SetBoard({10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11});
  // SetBoard starts a fresh record, so the earlier win has to be marked by hand. With the flag
  // set, another 2048 no longer stops the game.
  game_data()->won = 1;
  Tap(kLeft);
  EXPECT_EQ(game_get_state(), STATE_PLAYING);
}

TEST(TilefuseRules, StartOnTheWonScreenReturnsToTheTitleWithTheBoardKept) {
  SetBoard({10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Tap(kLeft);
  Tap(kStart);
  EXPECT_EQ(game_get_state(), STATE_TITLE);
  EXPECT_EQ(GetBoard()[0], 11);
}

TEST(TilefuseRules, GameOverWhenNoMoveRemains) {
  // The 1s and 2s alternate like a chessboard, so the board is full and no two neighbours are
  // equal.
  const Board full = {1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1};
  SetBoard(full);
  game_data()->score = 500;
  // No key is held: the end of the game is noticed by a plain frame, not only after a move.
  Frame(0);
  EXPECT_EQ(game_get_state(), STATE_GAME_OVER);
  EXPECT_EQ(game_get_best_score(), 500);

  // Two 2^17 tiles side by side cannot merge, so they leave no move either.
  SetBoard({17, 17, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1});
  Frame(0);
  EXPECT_EQ(game_get_state(), STATE_GAME_OVER);

  // The two 1s at the left of the top row are the only equal neighbours on this full board.
  SetBoard({1, 1, 3, 4, 2, 3, 4, 5, 3, 4, 5, 6, 4, 5, 6, 7});
  Frame(0);
  EXPECT_EQ(game_get_state(), STATE_PLAYING) << "one pair left";
}

TEST(TilefuseRules, ScreenStatesActOnPressOrRelease) {
  SetBoard({}, STATE_TITLE);
  Frame(kStart);
  Frame(kStart);
  EXPECT_EQ(game_get_state(), STATE_TITLE) << "holding start does nothing on the title";
  Frame(0);
  EXPECT_EQ(game_get_state(), STATE_PLAYING);
  int tiles = 0;
  for (int32_t exponent : GetBoard()) tiles += exponent != 0;
  EXPECT_EQ(tiles, 2);

  Frame(kStart);
  EXPECT_EQ(game_get_state(), STATE_PAUSED) << "pause acts on the press";
  // The idle frame releases the key, so the next start counts as a new press and not as one still
  // held.
  Frame(0);
  const Board kept = GetBoard();
  Frame(kStart);
  // Start on the pause screen also acts on the press and resumes the same board.
  EXPECT_EQ(game_get_state(), STATE_PLAYING);
  EXPECT_EQ(GetBoard(), kept);
  Frame(0);

  Frame(kStart);
  Frame(0);
  game_data()->score = 40;
  Frame(kSelect);
  EXPECT_EQ(game_get_state(), STATE_PLAYING) << "select on the pause screen starts a new game";
  EXPECT_EQ(game_get_score(), 0);
  // The 40 points are dropped with the abandoned game and do not reach the best score.
  EXPECT_EQ(game_get_best_score(), 0) << "pausing does not raise the best score";
}

TEST(TilefuseRules, GameOverScreenStartsANewBoardOnRelease) {
  SetBoard({}, STATE_GAME_OVER);
  game_data()->score = 12;
  // Pressing alone must change nothing here; the new game waits for the release in the next frame.
  Frame(kStart);
  EXPECT_EQ(game_get_state(), STATE_GAME_OVER);
  Frame(0);
  EXPECT_EQ(game_get_state(), STATE_PLAYING);
  EXPECT_EQ(game_get_score(), 0);
}

TEST(TilefuseRules, StartGameOutsidePlayingEmptiesTheBoard) {
  for (int32_t state : {STATE_TITLE, STATE_WON}) {
    SetBoard({1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, state);
    // The same call while playing deals two tiles, as the next test shows; in these states the
    // board is left empty.
    start_game();
    EXPECT_EQ(GetBoard(), Board{}) << state;
  }
}

TEST(TilefuseRules, XorshiftStepAndSpawnChoice) {
  // Agrees with a 32-bit xorshift using shifts 13, 17 and 5: 1 becomes 0x2001, the right shift
  // adds nothing, and 0x2001 ^ 0x40020 is 0x42021.
  EXPECT_EQ(game_rng_step(1), 0x42021u);
  SetBoard({}, STATE_PLAYING);
  game_rng_state = 0;  // the seed stands in for 0
  start_game();
  // Each tile uses two steps, the first for its place and the second for its value, so dealing two
  // tiles takes four.
  const uint32_t r1 = game_rng_step(game_rng_seed());
  const uint32_t r2 = game_rng_step(r1);
  const uint32_t r3 = game_rng_step(r2);
  const uint32_t r4 = game_rng_step(r3);
  Board expected{};
  // All 16 cells are empty, so the remainder is the cell index itself. Remainders 0 to 89 give a 2
  // and 90 to 99 a 4.
  expected[r1 % 16] = r2 % 100 < 90 ? 1 : 2;
  // With 15 cells left, the remainder counts empty cells only. If the first tile is in cell 2 and
  // the remainder is 3, the count passes cells 0, 1 and 3 and stops at cell 4.
  int second = static_cast<int>(r3 % 15);
  for (int index = 0; index < kCellCount; ++index) {
    if (expected[index] != 0) continue;
    if (second-- == 0) {
      expected[index] = r4 % 100 < 90 ? 1 : 2;
      break;
    }
  }
  EXPECT_EQ(GetBoard(), expected);
  // Dealing must use exactly four steps; one more or fewer would change every later tile.
  EXPECT_EQ(game_rng_state, r4);
}

TEST(TilefuseRules, ResetReseedsAndKeepsTheState) {
  SetBoard({}, STATE_PLAYING);
  // A state other than the seed. The first reset starts from it and the second from wherever
  // dealing left the generator, so equal boards mean that both seeded again.
  game_rng_state = 777;
  game_reset();
  const Board first = GetBoard();
  game_reset();
  EXPECT_EQ(GetBoard(), first);
  EXPECT_EQ(game_get_state(), STATE_PLAYING);
}

TEST(TilefuseRules, ScoreSaturatesInsteadOfOverflowing) {
  SetBoard({16, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Only 15 below the 32-bit maximum, while merging two 2^16 tiles scores 262144, so the sum has
  // to stop at the maximum instead of turning negative.
  game_data()->score = 0x7FFFFFF0;
  Tap(kLeft);
  EXPECT_EQ(game_get_score(), 0x7FFFFFFF);
}

}  // namespace
}  // namespace tilefuse_test
