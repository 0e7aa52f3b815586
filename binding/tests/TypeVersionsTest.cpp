/*
 * Checks that GetTypeMinVersion and the exported ADDON_GetTypeMinVersion both give the expected
 * minimum version text for each listed type number; numbers such as 7, 114 and -1 expect "0.0.0".
 */
#include <gtest/gtest.h>

#include "mivu/AddonBase.h"

namespace {

TEST(TypeVersions, MinimumVersionTable) {
  const struct {
    int type;
    const char* version;
  } cases[] = {
      {0, "2.0.3"},   {1, "5.15.0"},  {6, "1.0.0"},   {7, "0.0.0"},   {101, "0.0.0"}, {102, "4.0.0"},
      {107, "9.2.0"}, {110, "3.0.1"}, {111, "3.1.0"}, {113, "1.1.0"}, {114, "0.0.0"}, {-1, "0.0.0"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(mivu::addon::GetTypeMinVersion(c.type), c.version) << "type " << c.type;
    EXPECT_STREQ(ADDON_GetTypeMinVersion(c.type), c.version) << "type " << c.type;
  }
}

}  // namespace
