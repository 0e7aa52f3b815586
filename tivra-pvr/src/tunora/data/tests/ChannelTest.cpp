/*
 * Tests channels against an in-process host: properties and stream URLs, catch-up templates and
 * the fields derived from them, logging, copying, resetting and the record given to the host. The
 * fixture fills the host's settings and then creates the instance settings that the channels
 * share. Catch-up tests take a channel from MakeChannel, call ConfigureCatchupMode and compare the
 * exact text and flags, often from a table of cases.
 */
#include <gtest/gtest.h>
#include <mivu/pvr/Channels.h>

#include <memory>
#include <string>

#include "tunora/InstanceSettings.h"
#include "tunora/data/Channel.h"
#include "tunora/utilities/tests/InProcessHost.h"

namespace tunora::data {
namespace {

class ChannelTest : public ::testing::Test {
 protected:
  ChannelTest() {
    // The host values have to be set before the settings object is made, which picks them up at
    // that point. A later change needs ReadSettings().
    m_host.Host().Settings().Set("deviceId", std::string("device"));
    m_host.Host().Settings().Set("catchupQueryFormat", std::string("?from={utc}&to={utcend}"));
    m_settings = std::make_shared<InstanceSettings>();
  }

  // Gives a channel with catch-up on and three days of it. ConfigureCatchupMode is left to the
  // test, so the source is still the raw template.
  Channel MakeChannel(CatchupMode mode, const std::string& streamUrl, const std::string& source = "") {
    Channel channel(m_settings);
    channel.channelName = "Test One";
    channel.catchupMode = mode;
    channel.hasCatchup = true;
    channel.catchupDays = 3;
    channel.catchupSource = source;
    channel.SetStreamURL(streamUrl);
    return channel;
  }

  // Declared before m_settings, so the host is built first and outlives the fixture's hold on the
  // settings.
  utilities::testing::InProcessHost m_host;
  std::shared_ptr<InstanceSettings> m_settings;
};

TEST_F(ChannelTest, MovesHeaderPropertiesIntoTheStreamUrl) {
  const struct {
    const char* url;
    const char* userAgent;
    const char* referrer;
    const char* expectedUrl;
    bool userAgentKept;
  } cases[] = {
      {"http://h/s", "abc", "", "http://h/s|user-agent=abc", false},
      {"http://h/s|referer=x", "abc", "", "http://h/s|referer=x&user-agent=abc", false},
      {"https://h/s", "a b", "http://r/", "https://h/s|user-agent=a b&referer=http://r/", false},
      {"http://h/s|user-agent=old", "abc", "", "http://h/s|user-agent=old", false},
      {"HTTPS://h/s", "abc", "", "HTTPS://h/s", true},
      {"rtmp://h/s", "abc", "", "rtmp://h/s", true},
  };
  for (const auto& c : cases) {
    Channel channel(m_settings);
    channel.AddProperty("http-user-agent", c.userAgent);
    // An empty referrer, as in most rows here, must add no "referer=" to the URL.
    channel.AddProperty("http-referrer", c.referrer);
    channel.AddProperty("inputstream", "inputstream.vantor");
    channel.SetStreamURL(c.url);
    EXPECT_EQ(channel.streamUrl, c.expectedUrl) << c.url;
    EXPECT_EQ(channel.GetProperty("http-user-agent").empty(), !c.userAgentKept) << c.url;
    EXPECT_EQ(channel.inputStreamName, "inputstream.vantor");
  }
}

TEST_F(ChannelTest, PropertiesKeepTheirFirstValue) {
  Channel channel(m_settings);
  channel.AddProperty("mimetype", "a");
  // The second value is ignored, not stored in place of the first.
  channel.AddProperty("mimetype", "b");
  EXPECT_EQ(channel.GetProperty("mimetype"), "a");
  channel.RemoveProperty("mimetype");
  // A missing property reads as empty text, so the getter cannot tell it from one with an empty
  // value.
  EXPECT_EQ(channel.GetProperty("mimetype"), "");
  EXPECT_EQ(channel.inputStreamName, "");
}

TEST_F(ChannelTest, CatchupDaysAndSupport) {
  Channel channel = MakeChannel(CatchupMode::SHIFT, "http://h/live");
  // -1 is stored as given while -5 becomes 0, yet neither makes catch-up supported.
  channel.SetCatchupDays(-1);
  EXPECT_EQ(channel.catchupDays, -1);
  EXPECT_FALSE(channel.IsCatchupSupported());
  channel.SetCatchupDays(-5);
  EXPECT_EQ(channel.catchupDays, 0);
  EXPECT_FALSE(channel.IsCatchupSupported());
  channel.SetCatchupDays(7);
  EXPECT_TRUE(channel.IsCatchupSupported());
  // A positive number of days is not enough; the flag has to be set as well.
  channel.hasCatchup = false;
  EXPECT_FALSE(channel.IsCatchupSupported());
}

struct TemplateCase {
  CatchupMode mode;
  const char* streamUrl;
  const char* source;
  const char* expected;  // empty: catch-up turned off
  bool tsStream;
};

TEST_F(ChannelTest, BuildsTemplatesForEveryMode) {
  const std::string user = "alice";
  const std::string pass = "pw1";
  // These strings need names of their own: the table keeps only their c_str() pointers, and
  // temporaries would be gone before the loop reads them.
  const std::string xtreamLive = "http://p:80/live/" + user + "/" + pass + "/123.m3u8";
  const std::string xtreamPlain = "http://p:80/" + user + "/" + pass + "/123";
  const std::string xtreamExpected =
      "http://p:80/timeshift/" + user + "/" + pass + "/{duration:60}/{Y}-{m}-{d}:{H}-{M}/";
  const std::string xtreamTs = xtreamExpected + "123.ts";
  const std::string xtreamHls = xtreamExpected + "123.m3u8";
  // A default-mode template is used without the base, an append-mode one gets it in front, and a
  // template's own header suffix beats the channel's. The slash in "?k=v/w" must not be taken for
  // a path separator. Rejected are an ftp address and a single path segment for Flussonic, and
  // four segments or a ".ts" ending for Xtream codes.
  const TemplateCase cases[] = {
      {CatchupMode::SHIFT, "http://h/live?a=1|user-agent=x", "", "http://h/live?a=1&utc={utc}&lutc={lutc}|user-agent=x",
       false},
      {CatchupMode::TIMESHIFT, "http://h/live", "", "http://h/live?utc={utc}&lutc={lutc}", false},
      {CatchupMode::DEFAULT, "http://h/live|ua=1", "http://h/{utc}|x=1", "http://h/{utc}|x=1", false},
      {CatchupMode::DEFAULT, "http://h/live|ua=1", "http://h/{utc}", "http://h/{utc}|ua=1", false},
      {CatchupMode::DEFAULT, "http://h/live", "", "http://h/live?from={utc}&to={utcend}", false},
      {CatchupMode::APPEND, "http://h/live|ua=1", "?s={utc}", "http://h/live?s={utc}|ua=1", false},
      {CatchupMode::APPEND, "http://h/live", "", "http://h/live?from={utc}&to={utcend}", false},
      {CatchupMode::VOD, "http://h/live|ua=1", "", "{catchup-id}|ua=1", false},
      {CatchupMode::FLUSSONIC, "http://s:8080/ch1/mono.m3u8?id=7", "",
       "http://s:8080/ch1/mono-timeshift_rel-{offset:1}.m3u8?id=7", false},
      {CatchupMode::FLUSSONIC, "http://s/ch1/index.m3u8", "", "http://s/ch1/timeshift_rel-{offset:1}.m3u8", false},
      {CatchupMode::FLUSSONIC, "http://s/ch1/mpegts", "", "http://s/ch1/timeshift_abs-${start}.ts", true},
      {CatchupMode::FLUSSONIC, "http://s/ch1/stream", "", "http://s/ch1/timeshift_rel-{offset:1}.m3u8", false},
      {CatchupMode::FLUSSONIC, "https://s/a/b/c.m3u8?k=v/w", "", "https://s/a/b/c-timeshift_rel-{offset:1}.m3u8?k=v/w",
       false},
      {CatchupMode::FLUSSONIC, "ftp://s/ch1/mono.m3u8", "", "", false},
      {CatchupMode::FLUSSONIC, "http://s/stream", "", "", false},
      {CatchupMode::XTREAM_CODES, xtreamLive.c_str(), "", xtreamHls.c_str(), false},
      {CatchupMode::XTREAM_CODES, xtreamPlain.c_str(), "", xtreamTs.c_str(), true},
      {CatchupMode::XTREAM_CODES, "http://p/a/b/c/d", "", "", false},
      {CatchupMode::XTREAM_CODES, "http://p/u/p/1.ts", "", "", false},
  };
  for (const auto& c : cases) {
    Channel channel = MakeChannel(c.mode, c.streamUrl, c.source);
    channel.ConfigureCatchupMode();
    EXPECT_EQ(channel.catchupSource, c.expected) << c.streamUrl;
    EXPECT_EQ(channel.catchupTsStream, c.tsStream) << c.streamUrl;
    // An empty expected template doubles as the sign that the mode must have switched itself off;
    // otherwise the mode has to survive unchanged.
    if (std::string(c.expected).empty()) {
      EXPECT_EQ(channel.catchupMode, CatchupMode::DISABLED) << c.streamUrl;
      EXPECT_FALSE(channel.hasCatchup) << c.streamUrl;
    } else {
      EXPECT_EQ(channel.catchupMode, c.mode) << c.streamUrl;
    }

    // The second run starts from the first one's output. Append mode must then recognise the base
    // it already added, and the header options must not appear twice.
    const std::string once = channel.catchupSource;
    channel.ConfigureCatchupMode();
    EXPECT_EQ(channel.catchupSource, once) << "configured twice: " << c.streamUrl;
  }
}

TEST_F(ChannelTest, TheReferenceUrlIsTheBaseWhenSet) {
  Channel channel = MakeChannel(CatchupMode::SHIFT, "http://server/stream");
  // Both URLs are set, so the expected text shows which one was taken.
  channel.referenceUrl = "http://ref/live";
  channel.ConfigureCatchupMode();
  EXPECT_EQ(channel.catchupSource, "http://ref/live?utc={utc}&lutc={lutc}");
}

TEST_F(ChannelTest, AppendWithoutTemplateOrSettingTurnsCatchupOff) {
  m_host.Host().Settings().Set("catchupQueryFormat", std::string());
  // The settings object works with values read earlier, so clearing the host's value has no effect
  // on it until this call.
  m_settings->ReadSettings();
  Channel channel = MakeChannel(CatchupMode::APPEND, "http://h/live");
  const size_t linesBefore = m_host.Host().Log().Lines().size();
  channel.ConfigureCatchupMode();
  EXPECT_EQ(channel.catchupMode, CatchupMode::DISABLED);
  EXPECT_FALSE(channel.hasCatchup);
  EXPECT_EQ(channel.catchupSource, "");
  // Switching off returns before the two debug lines are written, so the log must not grow.
  EXPECT_EQ(m_host.Host().Log().Lines().size(), linesBefore);
}

TEST_F(ChannelTest, DerivesTimeshiftFieldsFromTheTemplate) {
  // Default and VOD modes keep a given template as it is, so the source column alone decides the
  // text. The duration row terminates through "{duration:60}" and has no seconds, hence 60.
  // "${start}-${end}" counts as two placeholders because the braces match after the dollar sign.
  // VOD refuses timeshifting even with "{utc}", though its granularity is still 1.
  const struct {
    CatchupMode mode;
    const char* source;
    bool timeshifting;
    bool terminates;
    int granularity;
  } cases[] = {
      {CatchupMode::DEFAULT, "{catchup-id}", false, false, 60},
      {CatchupMode::DEFAULT, "{utc}", true, false, 1},
      {CatchupMode::DEFAULT, "http://p/timeshift/u/p/{duration:60}/{Y}-{m}-{d}:{H}-{M}/1.ts", true, true, 60},
      {CatchupMode::DEFAULT, "http://s/ch1/timeshift_rel-{offset:1}.m3u8", true, false, 1},
      {CatchupMode::DEFAULT, "{catchup-id}{lutc}", true, true, 60},
      {CatchupMode::DEFAULT, "${start}-${end}", true, true, 1},
      {CatchupMode::DEFAULT, "http://h/plain", false, false, 60},
      {CatchupMode::VOD, "{utc}", false, false, 1},
  };
  for (const auto& c : cases) {
    Channel channel = MakeChannel(c.mode, "http://h/live", c.source);
    channel.ConfigureCatchupMode();
    EXPECT_EQ(channel.catchupSupportsTimeshifting, c.timeshifting) << c.source;
    EXPECT_EQ(channel.catchupSourceTerminates, c.terminates) << c.source;
    EXPECT_EQ(channel.catchupGranularitySecs, c.granularity) << c.source;
  }
}

TEST_F(ChannelTest, LogsTheTemplateRedacted) {
  Channel channel = MakeChannel(CatchupMode::SHIFT, "http://bob:hunter2@h/live?token=s3cr3t");
  channel.ConfigureCatchupMode();
  bool logged = false;
  // The secrets must be absent from each line, while the expected line has to turn up at least
  // once. In it the user name and password are gone and the token's value is replaced, but the
  // placeholders stay readable.
  for (const auto& line : m_host.Host().Log().Lines()) {
    EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
    logged |= line.text ==
              "tivra-pvr - ConfigureCatchupMode - Shift (SIPTV) - Test One: "
              "http://h/live?token=REDACTED&utc={utc}&lutc={lutc}";
  }
  EXPECT_TRUE(logged);
}

TEST_F(ChannelTest, CopiesKeepTheTargetsSettingsAndResetRestoresDefaults) {
  Channel source = MakeChannel(CatchupMode::SHIFT, "http://h/live");
  source.AddProperty("k", "v");
  // Null settings make it visible if the copy were to overwrite the target's own pointer.
  Channel target(nullptr);
  source.UpdateTo(target);
  EXPECT_EQ(target.settings, nullptr);
  EXPECT_EQ(target.streamUrl, "http://h/live");
  EXPECT_EQ(target.GetProperty("k"), "v");

  // Moved away from the default of 1 first, so that the check after Reset() proves something.
  source.catchupGranularitySecs = 60;
  source.Reset();
  EXPECT_EQ(source.settings, m_settings);
  EXPECT_EQ(source.streamUrl, "");
  EXPECT_EQ(source.catchupGranularitySecs, 1);
  EXPECT_TRUE(source.properties.empty());
}

TEST_F(ChannelTest, FillsTheHostRecord) {
  Channel channel = MakeChannel(CatchupMode::SHIFT, "http://h/live");
  channel.uniqueId = 42;
  channel.radio = true;
  channel.channelNumber = 7;
  channel.subChannelNumber = 2;
  channel.iconPath = "http://h/logo.png";
  mivu::addon::PVRChannel record;
  // Set beforehand to show that UpdateTo leaves the order alone: the 9 must still be there
  // afterwards.
  record.SetOrder(9);
  channel.UpdateTo(record);
  EXPECT_EQ(record.GetUniqueId(), 42u);
  EXPECT_TRUE(record.GetIsRadio());
  EXPECT_EQ(record.GetChannelNumber(), 7u);
  EXPECT_EQ(record.GetSubChannelNumber(), 2u);
  EXPECT_EQ(record.GetChannelName(), "Test One");
  EXPECT_EQ(record.GetIconPath(), "http://h/logo.png");
  EXPECT_FALSE(record.GetIsHidden());
  // Follows from MakeChannel, which turns catch-up on with three days.
  EXPECT_TRUE(record.GetHasArchive());
  EXPECT_EQ(record.GetOrder(), 9);
}

TEST_F(ChannelTest, ModeTexts) {
  EXPECT_EQ(Channel::GetCatchupModeText(CatchupMode::DISABLED), "Disabled");
  EXPECT_EQ(Channel::GetCatchupModeText(CatchupMode::SHIFT), "Shift (SIPTV)");
  // Both shift modes share one text, so the text cannot be turned back into a mode.
  EXPECT_EQ(Channel::GetCatchupModeText(CatchupMode::TIMESHIFT), "Shift (SIPTV)");
  EXPECT_EQ(Channel::GetCatchupModeText(CatchupMode::XTREAM_CODES), "Xtream codes");
  // A number outside the enumeration gives empty text instead of failing.
  EXPECT_EQ(Channel::GetCatchupModeText(static_cast<CatchupMode>(99)), "");
}

}  // namespace
}  // namespace tunora::data
