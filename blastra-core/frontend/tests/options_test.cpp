// Core options: their texts, the values they give, when they reach the
// engine, and the geometry the aspect option sends.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "accessors.h"
#include "core_options.h"
#include "engine_memory.h"
#include "fake_front_end.h"
#include "retro_run_process.h"

namespace blastra::testing {
namespace {

using Field = std::function<double(const CoreOptionValues&)>;

// These readers turn members of different types into double, so one table can check all the
// options.
const Field kTeamMode = [](const CoreOptionValues& v) { return v.teamMode; };
const Field kLevel = [](const CoreOptionValues& v) { return v.levelChoice; };
const Field kAspect = [](const CoreOptionValues& v) { return v.aspectCode; };
const Field kMusic = [](const CoreOptionValues& v) { return v.musicVolume; };
const Field kSfx = [](const CoreOptionValues& v) { return v.sfxVolume; };

struct OptionCase {
  const char* key;
  const char* text;
  Field field;
  double expected;
};

// Each case first sets `before` so that a text that changes nothing shows.
TEST(CoreOptions, TextsGiveTheirValues) {
  // Order matters for the unknown texts. "Teams" comes after Skynet (4), "Moon" after Random (-2)
  // and "5:4" after 16:9 (2), so their expected 0, -1 and 0 show a return to the default and not
  // the previous value kept.
  const OptionCase cases[] = {
      {"blastra-teammode", "Selfie", kTeamMode, 0},   {"blastra-teammode", "Color", kTeamMode, 1},
      {"blastra-teammode", "Sex", kTeamMode, 2},      {"blastra-teammode", "Skynet", kTeamMode, 4},
      {"blastra-teammode", "Teams", kTeamMode, 0},    {"blastra-levelselect", "Normal", kLevel, -1},
      {"blastra-levelselect", "Candy", kLevel, 0},    {"blastra-levelselect", "Penguins", kLevel, 1},
      {"blastra-levelselect", "Pink", kLevel, 2},     {"blastra-levelselect", "Jungle", kLevel, 3},
      {"blastra-levelselect", "Board", kLevel, 4},    {"blastra-levelselect", "Soccer", kLevel, 5},
      {"blastra-levelselect", "Sky", kLevel, 6},      {"blastra-levelselect", "Aliens", kLevel, 7},
      {"blastra-levelselect", "Random", kLevel, -2},  {"blastra-levelselect", "Moon", kLevel, -1},
      {"blastra-aspect", "Native", kAspect, 0},       {"blastra-aspect", "4:3", kAspect, 1},
      {"blastra-aspect", "16:9", kAspect, 2},         {"blastra-aspect", "5:4", kAspect, 0},
      {"blastra-musicvolume", "35", kMusic, 0.35},    {"blastra-musicvolume", "100", kMusic, 1.0},
      {"blastra-musicvolume", "0", kMusic, 0.0},      {"blastra-sfxvolume", "0", kSfx, 0},
      {"blastra-sfxvolume", "100", kSfx, 100},        {"blastra-sfxvolume", "45", kSfx, 45},
  };
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  for (const OptionCase& c : cases) {
    front_end.SetOption(c.key, c.text);
    // The core asks for changed options while it runs a frame, so one frame is needed before the
    // values can be read.
    front_end.RunFrames(1);
    // Compared as floats because a volume such as 0.35 has no exact binary form.
    EXPECT_FLOAT_EQ(c.field(core_option_values()), c.expected) << c.key << " = " << c.text;
  }
}

TEST(CoreOptions, VolumesWithoutANumberKeepThePreviousVolume) {
  // The row of nines has 23 digits and does not fit a 64-bit integer, so it covers a number that
  // overflows as well as text without digits.
  const char* const kBadTexts[] = {"loud", "", "99999999999999999999999"};
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  // The two volumes differ, so a mix-up between music and effects would show as well.
  front_end.SetOption("blastra-musicvolume", "70");
  front_end.SetOption("blastra-sfxvolume", "65");
  front_end.RunFrames(1);
  for (const char* text : kBadTexts) {
    front_end.SetOption("blastra-musicvolume", text);
    front_end.SetOption("blastra-sfxvolume", text);
    front_end.RunFrames(1);
    EXPECT_FLOAT_EQ(core_option_values().musicVolume, 0.70f) << '"' << text << '"';
    EXPECT_EQ(core_option_values().sfxVolume, 65) << '"' << text << '"';
  }
}

TEST(CoreOptions, GeometryIsSentOnlyWhenTheAspectChanges) {
  FakeFrontEnd front_end;
  // Starting from Native makes the switch to 16:9 a real change.
  front_end.SetOption("blastra-aspect", "Native");
  ASSERT_TRUE(front_end.Start());
  front_end.SetOption("blastra-aspect", "16:9");
  front_end.RunFrames(1);
  // Loading may already have sent a geometry, so the count is taken after the change and compared
  // with itself, not with a fixed number.
  const size_t after_change = front_end.geometries().size();
  // The same text still marks the options as changed, so the core reads them again and has to
  // notice that the aspect is equal.
  front_end.SetOption("blastra-aspect", "16:9");
  front_end.RunFrames(1);
  ASSERT_GE(after_change, 1u);
  EXPECT_EQ(front_end.geometries().size(), after_change);
  // The check above that at least one geometry was sent makes back() valid here.
  const retro_game_geometry& last = front_end.geometries().back();
  EXPECT_EQ(last.base_width, 320u);
  EXPECT_EQ(last.base_height, 200u);
  EXPECT_EQ(last.max_width, 320u);
  EXPECT_EQ(last.max_height, 200u);
  EXPECT_FLOAT_EQ(last.aspect_ratio, 16.0f / 9.0f);
  retro_system_av_info av{};
  retro_get_system_av_info(&av);
  EXPECT_FLOAT_EQ(av.geometry.aspect_ratio, 16.0f / 9.0f);
}

TEST(CoreOptions, RetroRunSeesOneGeometryPerAspectChange) {
  // Frame 10 really changes the aspect, frame 20 changes another option and frame 30 repeats 4:3.
  // Only the first of these may produce a geometry line.
  RunResult run = RunCore({"--frames", "40", "--set", "blastra-aspect=Native", "--set-at", "10:blastra-aspect=4:3",
                           "--set-at", "20:blastra-levelselect=Sky", "--set-at", "30:blastra-aspect=4:3"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::string native = "geometry 320x200 (at most 320x200), aspect ratio 1.6000";
  const std::string four_three = "geometry 320x200 (at most 320x200), aspect ratio 1.3333";
  EXPECT_NE(run.err.find(native), std::string::npos) << run.err;
  size_t first = run.err.find(four_three);
  ASSERT_NE(first, std::string::npos) << run.err;
  // The search goes on one character after the first match, so a hit would be a second 4:3 line.
  EXPECT_EQ(run.err.find(four_three, first + 1), std::string::npos) << run.err;
}

TEST(CoreOptions, LevelChoiceReachesTheEngineInTheMenu) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  ASSERT_TRUE(inTheMenu());
  front_end.SetOption("blastra-levelselect", "Random");
  front_end.RunFrames(1);
  // Random picks by the frame number: 13 leaves remainder 5 among the eight levels.
  setFrameNumber(13);
  front_end.RunFrames(1);
  EXPECT_EQ(get(layout::levelIndex), 5u);
  // In C++ -3 % 8 is -3, which would be a huge index once stored unsigned, so the pick has to
  // bring it back into 0 to 7.
  setFrameNumber(-3);
  front_end.RunFrames(1);
  EXPECT_LT(get(layout::levelIndex), 8u) << "a negative frame counter still picks a level";
  front_end.SetOption("blastra-levelselect", "Jungle");
  front_end.RunFrames(1);
  EXPECT_EQ(get(layout::levelIndex), 3u);
  front_end.SetOption("blastra-levelselect", "Normal");
  // Normal must leave the engine's own choice alone. If the earlier Jungle choice were still
  // applied, the frame would put 3 back over this 6.
  chooseLevel(6);
  front_end.RunFrames(1);
  EXPECT_EQ(get(layout::levelIndex), 6u);
}

TEST(CoreOptions, TeamModeReachesTheEngineInTheMenu) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  front_end.SetOption("blastra-teammode", "Sex");
  front_end.RunFrames(1);
  // The option value has to arrive in the engine itself, not just in core_option_values().
  EXPECT_EQ(teamMode(), 2);
}

}  // namespace
}  // namespace blastra::testing
