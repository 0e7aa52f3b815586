/*
 * Tests how core options get their values: the core declares them as "label; first|second"
 * strings, and requests from the user apply only where the declaration offers that value. Each
 * test declares first, since requests are matched against what was declared.
 */
#include "core_variables.h"

#include <gtest/gtest.h>

#include <string>

namespace retrorun {
namespace {

// "broken" has no semicolon, so it must end up without a value. The null pair ends the list, which
// carries no count.
const retro_variable kDeclared[] = {
    {"speed", "Speed; slow|fast|faster"},
    {"mode", "Mode; a|b"},
    {"broken", "no label separator"},
    {nullptr, nullptr},
};

TEST(CoreVariables, FirstValueUnlessAnOfferedOneIsRequested) {
  CoreVariables variables({{"speed", "fast"}, {"mode", "c"}, {"unknown", "1"}});
  variables.Declare(kDeclared);
  EXPECT_STREQ(variables.Value("speed"), "fast");
  EXPECT_STREQ(variables.Value("mode"), "a") << "c is not offered";
  EXPECT_EQ(variables.Value("broken"), nullptr);
  EXPECT_EQ(variables.Value("unknown"), nullptr);
  EXPECT_EQ(variables.UndeclaredRequests(), std::vector<std::string>{"unknown"});
}

TEST(CoreVariables, ChangesRaiseTheUpdateFlagOnce) {
  CoreVariables variables({});
  variables.Declare(kDeclared);
  // Declaring alone does not count as an update.
  EXPECT_FALSE(variables.TakeUpdate());
  EXPECT_TRUE(variables.Change("speed", "faster"));
  EXPECT_TRUE(variables.TakeUpdate());
  EXPECT_FALSE(variables.TakeUpdate());
  EXPECT_TRUE(variables.Change("speed", "faster"));
  EXPECT_FALSE(variables.TakeUpdate()) << "the same value is no change";
  EXPECT_FALSE(variables.Change("speed", "fastest"));
  EXPECT_FALSE(variables.Change("nothing", "x"));
  EXPECT_STREQ(variables.Value("speed"), "faster");
}

TEST(CoreVariables, DeclaringAgainKeepsValuesStillOffered) {
  CoreVariables variables({});
  variables.Declare(kDeclared);
  variables.Change("speed", "faster");
  variables.Change("mode", "b");
  // Drops "fast" and "b": speed keeps "faster", while mode falls back to "a".
  const retro_variable narrower[] = {{"speed", "Speed; slow|faster"}, {"mode", "Mode; a"}, {nullptr, nullptr}};
  variables.Declare(narrower);
  EXPECT_STREQ(variables.Value("speed"), "faster");
  EXPECT_STREQ(variables.Value("mode"), "a");
}

}  // namespace
}  // namespace retrorun
