/*
 * Checks how HostOptions::Parse sorts command-line words into options and positional words, and
 * the exact message it gives for words it cannot use.
 */
#include <gtest/gtest.h>

#include "mivuhost/HostOptions.h"

namespace {

using mivu::host::HostOptions;

TEST(HostOptions, OptionsAmongTheWords) {
  HostOptions options;
  std::string error;
  // Positional words stand between the options on purpose: "a.so" and "107" must come out in their
  // order, and no option's value may land among them.
  ASSERT_TRUE(HostOptions::Parse({"--user-dir", "/u", "a.so", "--installed", "inputstream.sorvane=21.0.1,disabled",
                                  "107", "--quiet", "--verbose"},
                                 options, error))
      << error;
  EXPECT_EQ(options.positional, (std::vector<std::string>{"a.so", "107"}));
  EXPECT_EQ(options.config.userPath, "/u");
  // --quiet and --verbose set separate fields, so both may be given.
  EXPECT_FALSE(options.showLog);
  EXPECT_TRUE(options.verbose);
  ASSERT_EQ(options.installed.size(), 1u);
  EXPECT_EQ(options.installed[0].first, "inputstream.sorvane");
  EXPECT_EQ(options.installed[0].second.version, "21.0.1");
  EXPECT_FALSE(options.installed[0].second.enabled);
}

TEST(HostOptions, UsageErrors) {
  const struct {
    std::vector<std::string> words;
    const char* error;
  } cases[] = {
      {{"--settings"}, "option --settings needs a value"},
      {{"--colour", "red"}, "unknown option --colour"},
      {{"--installed", "noversion"}, "--installed wants ID=VERSION[,disabled], not noversion"},
      {{"--installed", "a=1,maybe"}, "--installed wants ID=VERSION[,disabled], not a=1,maybe"},
  };
  // Options and error are new for each case, so no message carries over from the one before.
  for (const auto& c : cases) {
    HostOptions options;
    std::string error;
    EXPECT_FALSE(HostOptions::Parse(c.words, options, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
