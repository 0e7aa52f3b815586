/*
 * Writes Info.plist files with different URL type lists and checks which scheme AppUrlScheme picks
 * from them. The bundle is read back from the temporary device through Bundle::mainBundle, so the
 * parsing of the property list is covered along with the search. Rows expecting "mivu" are those
 * in which no usable scheme is found.
 */
#include "AppUrlScheme.h"

#include <gtest/gtest.h>

#include "FakeDevice.h"

namespace mivu::topshelf {
namespace {

using testing::Arr;
using testing::Dict;
using testing::Int;
using testing::PlistFormat;
using testing::PlistNode;
using testing::Str;

PlistNode UrlType(PlistNode name, PlistNode schemes) {
  return Dict({{"CFBundleURLName", name}, {"CFBundleURLSchemes", schemes}});
}

TEST(AppUrlSchemeTest, SchemeOfTheAppsOwnUrlType) {
  struct Case {
    const char* name;
    PlistNode urlTypes;
    const char* scheme;
  };
  // Several rows hold a tempting wrong answer. The type that is not in an array would match if it
  // were wrapped in one, a bare text equal to the identifier must not count as an entry, and
  // "later" stands behind a matching entry without a text scheme, which must already have ended
  // the search.
  const Case cases[] = {
      {"one matching type", Arr({UrlType(Str("tv.mivu.app"), Arr({Str("myapp")}))}), "myapp"},
      {"second type matches, its first scheme",
       Arr({UrlType(Str("other"), Arr({Str("a")})), UrlType(Str("tv.mivu.app"), Arr({Str("b"), Str("c")}))}), "b"},
      {"first match ends the search",
       Arr({UrlType(Str("tv.mivu.app"), Arr({Str("first")})), UrlType(Str("tv.mivu.app"), Arr({Str("second")}))}),
       "first"},
      {"no type with the identifier", Arr({UrlType(Str("other"), Arr({Str("a")}))}), "mivu"},
      {"empty list", Arr({}), "mivu"},
      {"types that are not an array", UrlType(Str("tv.mivu.app"), Arr({Str("x")})), "mivu"},
      {"entries that are not dictionaries",
       Arr({Str("tv.mivu.app"), Int(1), UrlType(Str("tv.mivu.app"), Arr({Str("ok")}))}), "ok"},
      {"name that is not text", Arr({UrlType(Int(1), Arr({Str("x")}))}), "mivu"},
      {"matching type without schemes", Arr({UrlType(Str("tv.mivu.app"), Arr({}))}), "mivu"},
      {"matching type whose scheme is not text",
       Arr({UrlType(Str("tv.mivu.app"), Arr({Int(5)})), UrlType(Str("tv.mivu.app"), Arr({Str("later")}))}), "mivu"},
  };
  for (const Case& c : cases) {
    testing::FakeDevice device;
    // The identifier stays the same for all rows, so the outcome depends on the URL types alone.
    device.WritePlist("/App.app/Info.plist",
                      Dict({{"CFBundleIdentifier", Str("tv.mivu.app")}, {"CFBundleURLTypes", c.urlTypes}}),
                      PlistFormat::kXml);
    // The app itself serves as the main bundle here, with no extension inside it, because
    // AppUrlScheme takes whichever bundle it is handed.
    platform::ProcessEnvironment environment{device.root(), "/App.app", std::nullopt, std::nullopt};
    EXPECT_EQ(AppUrlScheme(platform::Bundle::mainBundle(environment)), c.scheme) << c.name;
  }
}

TEST(AppUrlSchemeTest, NoBundleOrIdentifierGivesTheDefault) {
  testing::FakeDevice device;
  // This plist offers a URL type with the scheme "x" but no CFBundleIdentifier, so there is
  // nothing to match names against and the scheme must not be used.
  device.WritePlist("/App.app/Info.plist",
                    Dict({{"CFBundleURLTypes", Arr({UrlType(Str(""), Arr({Str("x")}))})}}), PlistFormat::kXml);
  platform::ProcessEnvironment environment{device.root(), "/App.app", std::nullopt, std::nullopt};
  EXPECT_EQ(AppUrlScheme(platform::Bundle::mainBundle(environment)), "mivu");
  // No bundle at all takes the earliest way out, before any Info.plist value is asked for.
  EXPECT_EQ(AppUrlScheme(std::nullopt), "mivu");
}

}  // namespace
}  // namespace mivu::topshelf
