// The picture, probed at the positions of its layout in both themes, and the
// choice between the front end's framebuffer and the core's own buffer.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "board_helpers.h"
#include "fake_front_end.h"
#include "game_rules.h"
#include "render_theme.h"

namespace tilefuse_test {
namespace {

// A pixel and the theme colour it must have: a named one, or the tile
// colour of an exponent.
struct Probe {
  // Both constructors stay implicit so that a brace list in ExpectProbes turns into a Probe by
  // itself.
  Probe(int x_, int y_, uint32_t render_theme::*colour_) : x(x_), y(y_), colour(colour_) {}
  // The nullptr in third place selects this overload: {155, 354, nullptr, 1} means the colour of
  // exponent 1.
  Probe(int x_, int y_, std::nullptr_t, int exponent_) : x(x_), y(y_), exponent(exponent_) {}

  int x;
  int y;
  // A pointer to a member, so one probe serves both themes. While it is null, exponent is used
  // instead.
  uint32_t render_theme::*colour = nullptr;
  int exponent = 0;
};

constexpr uint32_t kTop = 0xFF000000u;

// The exponent indexes theme.tiles directly, without an offset: 1 is the tile "2" and 10 is the
// tile "1024".
uint32_t Expected(const render_theme& theme, const Probe& probe) {
  return probe.colour != nullptr ? theme.*probe.colour : theme.tiles[probe.exponent];
}

// The bool parameter is the theme, true for dark. SetUp and Theme must read it the same way, or
// each probe is compared with the wrong palette.
class TilefuseRenderTest : public testing::TestWithParam<bool> {
 protected:
  // The theme option has to be in settings_ before the front end is built from it. One frame is
  // run here, which leaves the title screen; tests that change the board must run another frame
  // before they probe. A failed load is fatal, so the test body is then not run.
  void SetUp() override {
    settings_.options["Tilefuse_theme"] = GetParam() ? "Dark" : "Light";
    front_end_ = std::make_unique<FakeFrontEnd>(settings_);
    ASSERT_TRUE(front_end_->Load());
    front_end_->Run();
  }

  const render_theme& Theme() const { return GetParam() ? color_lut_dark : color_lut; }

  void ExpectProbes(std::initializer_list<Probe> probes, const char* screen) {
    for (const Probe& probe : probes) {
      EXPECT_EQ(front_end_->Pixel(probe.x, probe.y), Expected(Theme(), probe))
          << screen << " at (" << probe.x << ", " << probe.y << ")";
    }
  }

  // Declared before front_end_ and so destroyed after it.
  FrontEndSettings settings_;
  std::unique_ptr<FakeFrontEnd> front_end_;
};

TEST_P(TilefuseRenderTest, TitleScreen) {
  // The last two probes are neighbours: x 154 is still the bar and x 155 is the first stroke,
  // which pins the text to the pixel.
  ExpectProbes({{2, 2, &render_theme::background},
                {48 + 5, 140, &render_theme::panel},  // "Tilefuse" at scale 5, first stroke of the T
                {41, 321, &render_theme::panel},      // the bar
                {155, 354, nullptr, 1},               // "PRESS START"
                {154, 354, &render_theme::panel}},
               "title");
}

TEST_P(TilefuseRenderTest, PlayingBoardTilesLabelsAndScores) {
  // Entries run row by row, and cells are 88 pixels apart starting at (16, 104). Index 5 is column
  // 1, row 1, so the "1024" tile starts at (104, 192).
  SetBoard({1, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  front_end_->Run();
  // At scale 2 a character takes 14 pixels. "1024" is 56 wide, which leaves 12 on either side of
  // an 80-pixel tile, hence 104 + 12.
  ExpectProbes({{2, 2, &render_theme::background},
                {10, 10, &render_theme::panel},  // score box
                {190, 10, &render_theme::background},
                {200, 80, &render_theme::panel},  // best box
                {10, 98, &render_theme::panel},   // board
                {18, 24, nullptr, 1},             // "SCORE"
                {17, 105, nullptr, 1},            // tile 2 at rest
                {16 + 30, 104 + 52, nullptr, 1},  // label cell, left column blank
                {16 + 30 + 6, 104 + 52, &render_theme::tile_label},
                {104 + 12 + 6, 192 + 48, &render_theme::tile_label},  // "1024" at scale 2
                {104 + 12 + 5, 192 + 48, nullptr, 10},
                {200, 110, &render_theme::empty_cell},
                {89 + 4, 56, &render_theme::score_number}},  // "0" centred on 96
               "playing");
}

TEST_P(TilefuseRenderTest, EndAndPauseScreens) {
  // A full board without two equal neighbours has no move left. No state is passed, so the frame
  // itself must find that the game is over.
  SetBoard({1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1});
  front_end_->Run();
  ASSERT_EQ(game_get_state(), STATE_GAME_OVER);
  const uint32_t fill = Theme().screen_fill;
  EXPECT_EQ(front_end_->Pixel(2, 2), fill);
  ExpectProbes({{125 + 4, 128, &render_theme::panel},  // "Game Over"
                {41, 321, &render_theme::panel},
                {41, 390, &render_theme::screen_fill},
                {155, 354, nullptr, 1}},
               "game over");

  SetBoard({11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, STATE_WON);
  front_end_->Run();
  // The probe at (41, 390) tells the two end screens apart: it is a second bar here and plain fill
  // after a lost game. (17, 105) would be inside the first tile if the board still showed.
  ExpectProbes({{139 + 2, 128, &render_theme::panel},  // "You Win"
                {41, 390, &render_theme::panel},
                {129 + 2, 422, nullptr, 1},  // "SELECT: KEEP GOING"
                {17, 105, &render_theme::screen_fill}},
               "won");

  SetBoard({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, STATE_PAUSED);
  front_end_->Run();
  ExpectProbes({{146 + 2, 128, &render_theme::panel},  // "Paused"
                {41, 410, &render_theme::panel},
                {140 + 2, 394, nullptr, 1},   // "START: Continue"
                {136 + 2, 354, nullptr, 1}},  // "SELECT: New Game"
               "paused");
}

TEST_P(TilefuseRenderTest, PopInGrowsFromTheCentreAndOvershoots) {
  SetBoard({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Set by hand to replay the first frame of a new tile in cell 5, whose centre is (144, 232).
  game_get_grid()[5].pop_progress = 0.0f;
  front_end_->Run();
  ExpectProbes({{144, 232, &render_theme::empty_cell},  // size 0: only the label shows
                {144 + 6, 232 + 24, &render_theme::tile_label}},
               "birth");
  // The frame drew progress 0 and moved it on afterwards, so the tile does not stay at size 0.
  EXPECT_GT(game_get_grid()[5].pop_progress, 0.0f);

  game_get_grid()[5].pop_progress = 0.5f;
  front_end_->Run();
  // 100 pixels centred on x 144 cover 94 to 193, while the cell covers only 104 to 183. Both
  // probes lie outside the cell, so they hold the tile colour only if it overshoots.
  ExpectProbes({{95, 230, nullptr, 1}, {193, 230, nullptr, 1}}, "100 pixels at half time");
}

TEST_P(TilefuseRenderTest, SlidingTileIsDrawnBetweenItsCells) {
  SetBoard({0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  game_cell& cell = game_get_grid()[3];
  // The tile belongs to column 3 (x 280) and comes from column 0 (x 16). Half way it starts at
  // 148, so x 150 is inside it and x 290, in its own cell, is still empty.
  cell.previous_column = 0;
  cell.slide_progress = 0.5f;
  front_end_->Run();
  ExpectProbes({{150, 110, nullptr, 1}, {290, 110, &render_theme::empty_cell}}, "half way");
}

TEST_P(TilefuseRenderTest, FloatingScoreRisesOverTheScoreBox) {
  SetBoard({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  front_end_->Run(1 << 6);  // left
  const uint32_t opaque = Theme().floating_rgb | kTop;
  int found_row = -1;
  // Rows are scanned downwards and the search ends with the first row that has the colour. If none
  // has it, found_row stays -1 and the check fails.
  for (int y = 80; y < 96 && found_row < 0; ++y) {
    for (int x = 80; x < 112; ++x) {
      if (front_end_->Pixel(x, y) == opaque) found_row = y;
    }
  }
  EXPECT_EQ(found_row, 84) << "\"+8\" starts at y 84, opaque on its first frame";
}

TEST_P(TilefuseRenderTest, ScoreShowsItsLastSixDigits) {
  SetBoard({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  game_data()->score = 1234567;
  front_end_->Run();
  // "234567" at scale 2 starts at x 54; "1234567" would start at 47.
  EXPECT_EQ(front_end_->Pixel(54 + 4, 56), Theme().score_number);
  // A seventh digit would put strokes in this strip, since the text would then start at x 47.
  for (int x = 40; x < 54; ++x) {
    for (int y = 56; y < 72; ++y) EXPECT_NE(front_end_->Pixel(x, y), Theme().score_number) << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, TilefuseRenderTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

struct FramebufferCase {
  const char* name;
  Framebuffer framebuffer;
  size_t pitch;
  // Whether the core must draw straight into the front end's framebuffer rather than its own
  // buffer.
  bool used;
};

TEST(TilefuseRenderBuffer, FrontEndFramebufferOnlyWhenItFits) {
  // Pitches are in bytes. A row is 376 pixels of 4 bytes, or 1504: 2048 leaves room to spare, 1506
  // is no multiple of 4 and 1000 is too short for a row.
  const FramebufferCase cases[] = {
      {"none", Framebuffer::kNone, 1504, false},
      {"fitting", Framebuffer::kFitting, 1504, true},
      {"wider pitch", Framebuffer::kFitting, 2048, true},
      {"odd pitch", Framebuffer::kFitting, 1506, false},
      {"wrong format", Framebuffer::kWrongFormat, 1504, false},
      {"pitch below a row", Framebuffer::kNarrowPitch, 1000, false},
  };
  for (const FramebufferCase& c : cases) {
    FrontEndSettings settings;
    settings.options["Tilefuse_theme"] = "Light";
    settings.framebuffer = c.framebuffer;
    settings.framebuffer_pitch = c.pitch;
    FakeFrontEnd front_end(settings);
    ASSERT_TRUE(front_end.Load());
    SetBoard({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    front_end.Run();
    // The address shows which buffer was handed over. The core's own buffer has a pitch of 1504
    // whatever the front end offered.
    EXPECT_EQ(front_end.last_picture() == front_end.framebuffer().data(), c.used) << c.name;
    EXPECT_EQ(front_end.last_pitch(), c.used ? c.pitch : 1504u) << c.name;
    EXPECT_EQ(front_end.Pixel(17, 105), color_lut.tiles[1]) << c.name;
    // The last pixel of the 376x464 picture, which is found only if each row was laid out with the
    // reported pitch.
    EXPECT_EQ(front_end.Pixel(375, 463), color_lut.background) << c.name;
  }
}

}  // namespace
}  // namespace tilefuse_test
