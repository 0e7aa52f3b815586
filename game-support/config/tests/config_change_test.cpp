// Typed getters and setters, changes, writing back, the key index under
// load, and the two-prefix user data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/config_userdata.h"
#include "config_text.h"
#include "temp_dir.h"

namespace {

// These tests build configurations from short texts or temporary files, change them through the
// setters, and check both the lookups and the raw entry list. Values are held as text, so the
// getters are tested on what they accept, what they refuse and what they leave in the out
// parameter. The write test goes full circle: read, change, write, read again, sort, with each
// step relying on the state the last one left. The later tests put the key lookup through many
// insertions and removals, and the user data through its two prefixes and its defaults.
TEST(ConfigValues, TypedGetters) {
  Config config = FromText(
      "hex16 = 0x10\noctal = 010\nneg = -7\nbig = 3000000000\nhuge = 99999999999999999999\nword = abc\n"
      "half = 0.5\nmax64 = 18446744073709551615\nminus = -1\nhexdigits = ff\none = 1\nyes = true\nYES = TRUE\n"
      "zero = 0\nempty = \"\"\nletter = q\nlong = qq\n");
  ASSERT_TRUE(config);
  struct IntCase {
    const char* key;
    bool ok;
    int value;
  };
  // The prefix picks the base: 0x10 is 16 and 010 is 8. 3000000000 is past INT_MAX (2147483647),
  // so it fails here, yet the unsigned getter below takes it.
  for (const IntCase& c : {IntCase{"hex16", true, 16}, IntCase{"octal", true, 8}, IntCase{"neg", true, -7},
                           IntCase{"big", false, 0}, IntCase{"huge", false, 0}, IntCase{"word", false, 0},
                           IntCase{"missing", false, 0}}) {
    // A marker that no case expects, so a failing getter that still wrote its out parameter would
    // show.
    int value = 12345;
    EXPECT_EQ(config_get_int(config.get(), c.key, &value), c.ok) << c.key;
    EXPECT_EQ(value, c.ok ? c.value : 12345) << c.key << ": a failure leaves the out alone";
  }
  unsigned u = 1;
  EXPECT_TRUE(config_get_uint(config.get(), "big", &u));
  EXPECT_EQ(u, 3000000000u);
  EXPECT_FALSE(config_get_uint(config.get(), "minus", &u)) << "no wrap-around of -1";
  EXPECT_FALSE(config_get_uint(config.get(), "huge", &u));
  // The hex getter needs no 0x: "ff" alone is 15 * 16 + 15 = 255.
  EXPECT_TRUE(config_get_hex(config.get(), "hexdigits", &u));
  EXPECT_EQ(u, 255u);
  uint64_t u64 = 0;
  EXPECT_TRUE(config_get_uint64(config.get(), "max64", &u64));
  // The largest 64-bit value still parses; "huge" has twenty nines and lies past it, so it must
  // fail rather than be clamped.
  EXPECT_EQ(u64, UINT64_MAX);
  EXPECT_FALSE(config_get_uint64(config.get(), "minus", &u64));
  EXPECT_FALSE(config_get_uint64(config.get(), "huge", &u64));
  size_t size = 0;
  EXPECT_TRUE(config_get_size_t(config.get(), "big", &size));
  EXPECT_EQ(size, 3000000000u);
  EXPECT_FALSE(config_get_size_t(config.get(), "minus", &size));
  EXPECT_FALSE(config_get_size_t(config.get(), "word", &size));
  EXPECT_FALSE(config_get_size_t(config.get(), "huge", &size)) << "no largest value for a number past size_t";
  double d = 0;
  EXPECT_TRUE(config_get_double(config.get(), "half", &d));
  EXPECT_EQ(d, 0.5);
  EXPECT_FALSE(config_get_double(config.get(), "word", &d));
  float f = 0;
  EXPECT_TRUE(config_get_float(config.get(), "neg", &f));
  EXPECT_EQ(f, -7.0f);

  struct BoolCase {
    const char* key;
    bool ok;
    bool value;
  };
  // The keys "yes" and "YES" are told apart by case, and the value TRUE is refused where true is
  // accepted. A number other than 0 or 1, such as 0x10, is no bool either.
  for (const BoolCase& c : {BoolCase{"one", true, true}, BoolCase{"yes", true, true}, BoolCase{"zero", true, false},
                            BoolCase{"YES", false, false}, BoolCase{"hex16", false, false}}) {
    // Starts as the opposite of the expected value, so a getter that reports success without
    // writing fails the check.
    bool value = !c.value;
    EXPECT_EQ(config_get_bool(config.get(), c.key, &value), c.ok) << c.key;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.key;
    }
  }
  char ch = 'x';
  // An empty value counts as the character '\0', while two characters are refused rather than cut
  // to the first.
  EXPECT_TRUE(config_get_char(config.get(), "empty", &ch));
  EXPECT_EQ(ch, '\0');
  EXPECT_TRUE(config_get_char(config.get(), "letter", &ch));
  EXPECT_EQ(ch, 'q');
  EXPECT_FALSE(config_get_char(config.get(), "long", &ch));

  // Four bytes hold "abc" and its terminator exactly; the twenty digits of "max64" do not fit, and
  // the path getter reports that as a failure.
  char small[4];
  EXPECT_TRUE(config_get_array(config.get(), "word", small, sizeof(small)));
  EXPECT_STREQ(small, "abc");
  EXPECT_FALSE(config_get_path(config.get(), "max64", small, sizeof(small))) << "does not fit whole";
  EXPECT_FALSE(config_get_config_path(config.get(), small, sizeof(small))) << "a text has no path";
}

// Checks how each setter spells its value, and that the walk follows list order, with changed
// entries keeping their place.
TEST(ConfigChange, SetUnsetAndWalk) {
  Config config = FromText("a = 1\nb = 2\n");
  ASSERT_TRUE(config);
  config_set_string(config.get(), "a", "1");
  EXPECT_FALSE(config->modified) << "an equal value changes nothing";
  config_set_int(config.get(), "a", -3);
  config_set_hex(config.get(), "h", 255);
  config_set_uint64(config.get(), "u", UINT64_MAX);
  config_set_char(config.get(), "c", 'z');
  config_set_float(config.get(), "f", 0.25f);
  config_set_double(config.get(), "d", 1.5);
  config_set_uint(config.get(), "n", 7);
  config_set_path(config.get(), "p", "/x/y");
  config_unset(config.get(), "b");
  // A null key must add nothing: the expected list below has no entry for it.
  config_set_string(config.get(), nullptr, "ignored");
  EXPECT_TRUE(config->modified);
  std::vector<std::string> walked;
  config_entry entry{};
  // `entry` also carries the position of the walk, so the same object must be passed on from the
  // head call to each next call.
  for (bool more = config_get_entry_list_head(config.get(), &entry); more; more = config_get_entry_list_next(&entry))
    walked.push_back(std::string(entry.key != nullptr ? entry.key : "<unset>") + "=" +
                     (entry.value != nullptr ? entry.value : ""));
  // "b" keeps its place in the list after being unset, but without key or value. Hex is written
  // without a prefix (255 is "ff"), and float and double with six decimals.
  EXPECT_EQ(walked, (std::vector<std::string>{"a=-3", "<unset>=", "h=ff", "u=18446744073709551615", "c=z",
                                              "f=0.250000", "d=1.500000", "n=7", "p=/x/y"}));
  EXPECT_EQ(config_get_entry(config.get(), "b"), nullptr);
}

TEST(ConfigChange, NoDuplicatesPromiseAppendsAfterTheLastSet) {
  Config config = FromText("a = 1\nz = 26\n");
  ASSERT_TRUE(config);
  // Set only after the text is read, so the first setter call has no earlier set to follow and
  // must still land behind "z", not right after "a".
  config->guaranteed_no_duplicates = true;
  config_set_string(config.get(), "b", "2");
  config_set_string(config.get(), "c", "3");
  std::vector<std::string> keys;
  for (const config_entry_list* entry = config->entries; entry != nullptr; entry = entry->next)
    keys.push_back(entry->key);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "z", "b", "c"}));
}

TEST(ConfigChange, WriteReadsBackTheSameEntries) {
  TempDir dir;
  dir.Write("inc.cfg", "from_include = 1\n");
  dir.Write("main.cfg", "name = \"two words\"\n#include \"inc.cfg\"\nhash = \"a#b\"\nB = 2\na = 1\n");
  Config config(config_file_new(dir.File("main.cfg").c_str()));
  ASSERT_TRUE(config);
  // Nothing has been changed yet, so the write succeeds without opening the file. The unquoted 2
  // and 1 and the place of the #include line prove it, as a real write would alter both.
  ASSERT_TRUE(config_file_write(config.get(), dir.File("main.cfg").c_str(), false));
  EXPECT_EQ(dir.Read("main.cfg"), "name = \"two words\"\n#include \"inc.cfg\"\nhash = \"a#b\"\nB = 2\na = 1\n")
      << "nothing modified: the file is left untouched";

  config_set_int(config.get(), "count", 3);
  config_file_add_reference(config.get(), dir.File("sub/ref.cfg").c_str());
  ASSERT_TRUE(config_file_write(config.get(), dir.File("main.cfg").c_str(), false));
  EXPECT_FALSE(config->modified);
  // The rewrite quotes each value, moves the include to the end and leaves out from_include, which
  // belongs to inc.cfg. The reference is stored relative to main.cfg, so the temporary folder's
  // path does not appear.
  EXPECT_EQ(dir.Read("main.cfg"),
            "#reference \"sub/ref.cfg\"\nname = \"two words\"\nhash = \"a#b\"\nB = \"2\"\na = \"1\"\ncount = \"3\"\n"
            "#include \"inc.cfg\"\n");
  Config again(config_file_new(dir.File("main.cfg").c_str()));
  ASSERT_TRUE(again);
  int count = 0;
  EXPECT_TRUE(config_get_int(again.get(), "count", &count));
  EXPECT_EQ(count, 3);
  char* hash = nullptr;
  // The quotes written around the value keep its # from starting a comment on the second read. The
  // string returned is the caller's to free.
  ASSERT_TRUE(config_get_string(again.get(), "hash", &hash));
  EXPECT_STREQ(hash, "a#b");
  std::free(hash);

  // Changing an included entry makes it the configuration's own. Its line is written ahead of the
  // #include, so on a later read it is the first definition and beats the one in inc.cfg.
  config_set_string(again.get(), "from_include", "changed");
  ASSERT_TRUE(config_file_write(again.get(), dir.File("sorted.cfg").c_str(), true));
  EXPECT_EQ(dir.Read("sorted.cfg"),
            "#reference \"sub/ref.cfg\"\na = \"1\"\nB = \"2\"\ncount = \"3\"\nfrom_include = \"changed\"\nhash = "
            "\"a#b\"\nname = \"two words\"\n#include \"inc.cfg\"\n")
      << "sorted ignoring case; a changed included entry is written";
  // Before the sort the tail was from_include, which now stands before hash and name. Linking "zz"
  // to that stale tail would drop those two from the list.
  config_set_string(again.get(), "zz", "last");
  EXPECT_EQ(again->tail->next, nullptr);
  EXPECT_STREQ(again->tail->key, "zz") << "sorting keeps the list's tail";

  config_set_int(again.get(), "dirty", 1);
  // The folder does not exist, so the file cannot be opened; the flag must stay set so that a
  // later write still saves the change.
  EXPECT_FALSE(config_file_write(again.get(), dir.File("no/such/dir.cfg").c_str(), false));
  EXPECT_TRUE(again->modified);
  EXPECT_FALSE(config_file_write(nullptr, "x", false));
}

// Removing keys must not hide others that share the index. Every third key goes (0, 3, up to 498),
// 167 of 500, and the rest must still give their own number.
TEST(ConfigChange, IndexKeepsEveryKeyThroughGrowthAndRemoval) {
  Config config(config_file_new_alloc());
  ASSERT_TRUE(config);
  for (int i = 0; i < 500; ++i) config_set_int(config.get(), ("key" + std::to_string(i)).c_str(), i);
  for (int i = 0; i < 500; i += 3) config_unset(config.get(), ("key" + std::to_string(i)).c_str());
  for (int i = 0; i < 500; ++i) {
    int value = -1;
    const bool found = config_get_int(config.get(), ("key" + std::to_string(i)).c_str(), &value);
    ASSERT_EQ(found, i % 3 != 0) << i;
    if (found) {
      ASSERT_EQ(value, i);
    }
  }
}

TEST(ConfigUserdata, MainPrefixThenFallbackThenDefault) {
  Config config = FromText(
      "main_rate = 1.5\nfall_rate = 9\nfall_taps = 0x20\nmain_mask = ff\nmain_name = sinc\n"
      "main_list = \"1.5 -2 3e10\"\nfall_bad = abc\n");
  ASSERT_TRUE(config);
  // Allocated with calloc because config_userdata_free takes it over at the end; the configuration
  // inside stays owned by `config`.
  auto* userdata = static_cast<config_userdata*>(std::calloc(1, sizeof(config_userdata)));
  *userdata = {config.get(), {"main", "fall"}};
  float rate = 0;
  // Prefix and key are joined by an underscore. Both main_rate and fall_rate exist, so 1.5 rather
  // than 9 shows that the first prefix wins.
  EXPECT_TRUE(config_userdata_get_float(userdata, "rate", &rate, 7.0f));
  EXPECT_EQ(rate, 1.5f);
  int taps = 0;
  EXPECT_TRUE(config_userdata_get_int(userdata, "taps", &taps, 8));
  EXPECT_EQ(taps, 32);
  // fall_bad exists but is no number, so the default 8 replaces the 32 left from the call before,
  // and false tells that a default was used.
  EXPECT_FALSE(config_userdata_get_int(userdata, "bad", &taps, 8));
  EXPECT_EQ(taps, 8);
  unsigned mask = 0;
  EXPECT_TRUE(config_userdata_get_hex(userdata, "mask", &mask, 1));
  EXPECT_EQ(mask, 255u);
  char* name = nullptr;
  EXPECT_TRUE(config_userdata_get_string(userdata, "name", &name, "none"));
  EXPECT_STREQ(name, "sinc");
  std::free(name);
  // The default comes back as an allocated copy, so the caller frees the result whether the key
  // was found or not.
  EXPECT_FALSE(config_userdata_get_string(userdata, "other", &name, "none"));
  EXPECT_STREQ(name, "none");
  std::free(name);

  float* floats = nullptr;
  unsigned count = 0;
  EXPECT_TRUE(config_userdata_get_float_array(userdata, "list", &floats, &count, nullptr, 0));
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(floats[0], 1.5f);
  EXPECT_EQ(floats[1], -2.0f);
  std::free(floats);
  int* ints = nullptr;
  EXPECT_TRUE(config_userdata_get_int_array(userdata, "list", &ints, &count, nullptr, 0));
  ASSERT_EQ(count, 3u);
  // The same list read as integers: 1.5 loses its fraction, and 3e10 is past the range.
  EXPECT_EQ(ints[0], 1);
  EXPECT_EQ(ints[2], INT32_MAX) << "held to the range of int";
  std::free(ints);
  const int defaults[] = {4, 5};
  // The defaults are copied into a new array that the caller frees; `count` becomes their number,
  // replacing the 3 from before.
  EXPECT_FALSE(config_userdata_get_int_array(userdata, "none", &ints, &count, defaults, 2));
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(ints[1], 5);
  std::free(ints);
  config_userdata_free(userdata);
}

}  // namespace
