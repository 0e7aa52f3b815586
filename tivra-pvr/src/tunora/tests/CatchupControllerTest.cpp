/*
 * Pins down two layers of catch-up playback: the functions that fill time placeholders in URLs,
 * and the CatchupController that works out a time window and uses those functions. The template
 * tests pass their times in directly. The controller tests hold the clock at kNow, hand over a
 * guide entry or channel, and then read the window, the stream properties or the URL. The
 * controller keeps programme and window between calls, so the order of calls affects the result.
 */
#include <gtest/gtest.h>
#include <mivu/pvr/EPG.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "tunora/CatchupController.h"
#include "tunora/CatchupTemplate.h"
#include "tunora/InstanceSettings.h"
#include "tunora/data/Channel.h"
#include "tunora/utilities/tests/InProcessHost.h"
#include "tunora/utilities/tests/ManualClock.h"

namespace tunora {
namespace {

using catchup_template::FormatFull;
using catchup_template::FormatNowOnly;

constexpr int64_t kNow = 1700000000;

// Sets the process time zone for one test and restores the old one.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* old = std::getenv("TZ");
    m_hadOld = old != nullptr;
    // Copied before setenv(), which may invalidate the pointer that getenv() returned.
    if (m_hadOld) m_old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (m_hadOld) {
      setenv("TZ", m_old.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Tells an unset TZ from an empty one, which the C library treats differently, so that the
  // destructor can unset it again.
  bool m_hadOld = false;
  std::string m_old;
};

TEST(CatchupTemplate, FillsTheProgrammePlaceholders) {
  ScopedTimeZone utc("UTC");
  // The call below passes start, end, now and duration. Now lies 1000 s before the start, so the
  // plain offset is -1000, while {offset:60} is held at 0. {duration:60} is 5400 / 60 = 90; a
  // divisor of 0 leaves the placeholder alone, and a huge one gives 0. Of a repeated {utc} just
  // the first is replaced, but a repeated {Y} is replaced twice. Percent signs in a time format
  // are plain text.
  const struct {
    const char* format;
    const char* expected;
  } cases[] = {
      {"?s={utc}&e={utcend}&d={duration:60}", "?s=1700000000&e=1700005400&d=90"},
      {"{utc}{utc}", "1700000000{utc}"},
      {"{Y}{Y}-{m}-{d} {H}:{M}:{S}", "20232023-11-14 22:13:20"},
      {"${start:Y-m-d H:M:S}", "2023-11-14 22:13:20"},
      {"{utcend:Y/m/d}", "2023/11/14"},
      {"{duration:0}", "{duration:0}"},
      {"{offset:60}", "0"},
      {"${offset}|{lutc}|${now}|${timestamp}", "-1000|1699999000|1699999000|1699999000"},
      {"{duration:60}/{duration:3600}", "{duration:60}/1"},
      {"{duration:99999999999999999999999}", "0"},
      {"{duration}|${duration}", "5400|5400"},
      {"${start:%Y 100%}", "%2023 100%"},
      {"${start:Y", "${start:Y"},
      {"{lutc:H}", "21"},
      {"{unknown}{catchup-id}", "{unknown}{catchup-id}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFull(c.format, kNow, kNow + 5400, kNow - 1000, 5400), c.expected) << c.format;
  }
}

TEST(CatchupTemplate, UnitsRuleTakesTheLastPlaceholderAndStopsAtLineBreaks) {
  ScopedTimeZone utc("UTC");
  EXPECT_EQ(FormatFull("{offset:1}/{offset:60}", kNow, kNow, kNow + 120, 0), "{offset:1}/2");
  EXPECT_EQ(FormatFull("{offset:60}\n", kNow, kNow, kNow + 120, 0), "{offset:60}\n");
}

TEST(CatchupTemplate, LongTimeFormatsAreLeftAlone) {
  ScopedTimeZone utc("UTC");
  // As four-digit years, 4000 letters would grow to 16000 characters; the whole placeholder is
  // kept instead of a cut-off result.
  const std::string longFormat = "${start:" + std::string(4000, 'Y') + "}";
  EXPECT_EQ(FormatFull(longFormat, kNow, kNow, kNow, 0), longFormat);
}

TEST(CatchupTemplate, UsesTheLocalTimeAcrossADaylightSavingSwitch) {
  ScopedTimeZone berlin("Europe/Berlin");
  // 00:30 UTC on 31 March 2024 is 01:30 CET; one hour later clocks read 03:30 CEST.
  const int64_t start = 1711845000;
  // Start and end each need their own offset from UTC, because the switch lies between them: one
  // hour of real time moves the clock by two. {H} and {M} without a prefix come from the start.
  EXPECT_EQ(FormatFull("{H}:{M}|${end:H-M}|{d}.{m}.{Y}", start, start + 3600, start, 3600), "01:30|03-30|31.03.2024");
}

TEST(CatchupTemplate, UsesHalfHourZones) {
  ScopedTimeZone kolkata("Asia/Kolkata");
  EXPECT_EQ(FormatFull("{H}:{M}|{utc}", kNow, kNow, kNow, 0), "03:43|1700000000");
  EXPECT_EQ(FormatFull("{d}", kNow, kNow, kNow, 0), "15");
}

TEST(CatchupTemplate, NowOnlyRulesNeedAPositiveProgrammeStart) {
  ScopedTimeZone utc("UTC");
  EXPECT_EQ(FormatNowOnly("http://h/live?now={lutc}&s={utc}", 0, 0, 0, kNow), "http://h/live?now=1700000000&s={utc}");
  // The arguments are shift, start, duration and now. The shift is subtracted from both times,
  // giving kNow + 600 - 3600 for now and kNow - 3600 for the start, and so cancels out in the
  // offset of 600.
  EXPECT_EQ(FormatNowOnly("?now=${now}&s={utc}&d={duration:60}&o={offset:1}", 3600, kNow, 5400, kNow + 600),
            "?now=1699997000&s=1699996400&d=90&o=600");
  // The start is tested after the shift: 0 - (-7200) = 7200 is positive, so {utc} is filled,
  // unlike in the first call.
  EXPECT_EQ(FormatNowOnly("?s={utc}", -7200, 0, 0, kNow), "?s=7200");
}

class CatchupControllerTest : public ::testing::Test {
 protected:
  CatchupControllerTest() : m_utc("UTC") {
    m_host.Host().Settings().Set("deviceId", std::string("device"));
    m_settings = std::make_shared<InstanceSettings>();
    m_clock = std::make_shared<utilities::testing::ManualClock>(kNow);
  }

  // The archive template shows start and duration and the live one shows now, so a resulting URL
  // tells which of the two was chosen.
  data::Channel TimeshiftingChannel(int days = 7) {
    data::Channel channel(m_settings);
    channel.channelName = "Ch";
    channel.hasCatchup = true;
    channel.catchupMode = CatchupMode::DEFAULT;
    channel.catchupDays = days;
    channel.catchupSource = "http://h/archive?s={utc}&d={duration}";
    channel.SetStreamURL("http://h/live?now={lutc}");
    channel.ConfigureCatchupMode();
    return channel;
  }

  static mivu::addon::PVREPGTag Tag(int64_t start, int64_t end) {
    mivu::addon::PVREPGTag tag;
    tag.SetStartTime(start);
    tag.SetEndTime(end);
    return tag;
  }

  // Declared first, so that the zone is UTC before the other members are built and is restored
  // after they are gone.
  ScopedTimeZone m_utc;
  utilities::testing::InProcessHost m_host;
  std::shared_ptr<InstanceSettings> m_settings;
  std::shared_ptr<utilities::testing::ManualClock> m_clock;
};

TEST_F(CatchupControllerTest, TimeshiftedGuideEntryReachesBackTheCatchupDays) {
  CatchupController controller(m_settings, m_clock);
  CatchupController::Properties properties;
  const data::Channel channel = TimeshiftingChannel(7);
  controller.ProcessEPGTagForTimeshiftedPlayback(Tag(kNow - 3600, kNow + 1800), channel, properties);
  // Seven days are 604800 s, counted back from now. The entry started 3600 s ago, so playback
  // begins 604800 - 3600 = 601200 s into the buffer.
  EXPECT_EQ(controller.GetTimeshiftBufferStartTime(), kNow - 604800);
  EXPECT_EQ(controller.GetCatchupStartTime(), kNow - 604800);
  EXPECT_EQ(controller.GetCatchupEndTime(), kNow);
  EXPECT_EQ(controller.GetTimeshiftBufferOffset(), 601200);
  EXPECT_TRUE(controller.IsFromTimeshiftedEpgTagCall());
  EXPECT_EQ(properties["epgplaybackaslive"], "true");
  EXPECT_EQ(properties["inputstream.sorvane.playback_as_live"], "true");
  EXPECT_EQ(properties["inputstream.sorvane.catchup_buffer_offset"], "601200");
  EXPECT_EQ(properties["inputstream.sorvane.catchup_url_format_string"], channel.catchupSource);
  EXPECT_EQ(properties["inputstream.sorvane.stream_mode"], "catchup");
  EXPECT_EQ(properties["inputstream.sorvane.catchup_granularity"], "1");
  EXPECT_EQ(properties.size(), 12u);

  CatchupController::Properties older;
  // Ten days back lies beyond the seven catch-up days, so the buffer starts at the entry itself.
  controller.ProcessEPGTagForTimeshiftedPlayback(Tag(kNow - 864000, kNow - 860000), channel, older);
  EXPECT_EQ(controller.GetTimeshiftBufferStartTime(), kNow - 864000);
  EXPECT_EQ(controller.GetTimeshiftBufferOffset(), 0);
}

TEST_F(CatchupControllerTest, HugeCatchupDaysDoNotOverflow) {
  CatchupController controller(m_settings, m_clock);
  CatchupController::Properties properties;
  controller.ProcessEPGTagForTimeshiftedPlayback(Tag(kNow - 60, kNow + 60), TimeshiftingChannel(2147483647),
                                                 properties);
  // The product is about 1.9e14 and needs 64 bits, hence the int64_t before the multiplication.
  EXPECT_EQ(controller.GetTimeshiftBufferOffset(), int64_t{2147483647} * 86400 - 60);
}

TEST_F(CatchupControllerTest, ExistingPropertiesKeepTheirValues) {
  CatchupController controller(m_settings, m_clock);
  CatchupController::Properties properties{{"epgplaybackaslive", "mine"}};
  controller.ProcessEPGTagForTimeshiftedPlayback(Tag(kNow - 60, kNow + 60), TimeshiftingChannel(), properties);
  EXPECT_EQ(properties["epgplaybackaslive"], "mine");
}

TEST_F(CatchupControllerTest, NonTimeshiftingChannelOnlyMarksLivePlayback) {
  m_host.Host().Settings().Set("catchupPlayEpgAsLive", true);
  // The fixture built the settings object before this change, so it has to read the host's
  // settings again.
  m_settings->ReadSettings();
  data::Channel channel = TimeshiftingChannel();
  channel.catchupSupportsTimeshifting = false;
  CatchupController controller(m_settings, m_clock);
  CatchupController::Properties properties;
  controller.ProcessEPGTagForTimeshiftedPlayback(Tag(kNow - 60, kNow + 60), channel, properties);
  EXPECT_EQ(properties, (CatchupController::Properties{{"epgplaybackaslive", "true"}}));
  EXPECT_EQ(controller.GetTimeshiftBufferOffset(), 0);
}

TEST_F(CatchupControllerTest, VideoGuideEntryCoversTheBuffers) {
  CatchupController controller(m_settings, m_clock);
  CatchupController::Properties properties;
  const int64_t start = kNow - 7200;
  const int64_t end = kNow - 3600;
  controller.ProcessEPGTagForVideoPlayback(Tag(start, end), TimeshiftingChannel(), properties);
  // The window is widened by 300 s before and 900 s after the programme. The offset of 300 puts
  // playback back at the real start, which is the s in the URL below.
  EXPECT_EQ(controller.GetCatchupStartTime(), start - 300);
  EXPECT_EQ(controller.GetCatchupEndTime(), end + 900);
  EXPECT_EQ(controller.GetTimeshiftBufferOffset(), 300);
  EXPECT_TRUE(controller.GetResetCatchupState());
  EXPECT_FALSE(controller.IsFromTimeshiftedEpgTagCall());
  EXPECT_EQ(properties["inputstream.sorvane.playback_as_live"], "false");

  // Ended more than both buffers ago: the whole programme and its buffers.
  EXPECT_EQ(controller.GetCatchupUrl(TimeshiftingChannel()),
            "http://h/archive?s=" + std::to_string(start) + "&d=" + std::to_string(3600 + 1200));
}

TEST_F(CatchupControllerTest, RunningProgrammeCountsOnlyWhatHasAired) {
  CatchupController controller(m_settings, m_clock);
  CatchupController::Properties properties;
  const int64_t start = kNow - 1800;
  // Now is halfway through the programme, so d is now minus start, 1800 s, with no buffers added.
  controller.ProcessEPGTagForVideoPlayback(Tag(start, kNow + 1800), TimeshiftingChannel(), properties);
  EXPECT_EQ(controller.GetCatchupUrl(TimeshiftingChannel()), "http://h/archive?s=" + std::to_string(start) + "&d=1800");
}

TEST_F(CatchupControllerTest, WithoutAValidProgrammeTheDurationIsAnHour) {
  CatchupController controller(m_settings, m_clock);
  CatchupController::Properties properties;
  controller.ProcessEPGTagForVideoPlayback(Tag(kNow - 100, kNow - 200), TimeshiftingChannel(), properties);
  EXPECT_EQ(controller.GetCatchupUrl(TimeshiftingChannel()),
            "http://h/archive?s=" + std::to_string(kNow - 100) + "&d=3600");
}

TEST_F(CatchupControllerTest, RecentStartsPlayTheLiveUrl) {
  CatchupController controller(m_settings, m_clock);
  CatchupController::Properties properties;
  EXPECT_EQ(controller.GetCatchupUrl(TimeshiftingChannel()), "");
  // The 300 s buffer puts the start of the window at kNow - 3, and the URL comes from the live
  // template instead of the archive one.
  controller.ProcessEPGTagForVideoPlayback(Tag(kNow + 297, kNow + 4000), TimeshiftingChannel(), properties);
  EXPECT_EQ(controller.GetCatchupUrl(TimeshiftingChannel()), "http://h/live?now=" + std::to_string(kNow));
}

TEST_F(CatchupControllerTest, ChannelRequestContinuesATimeshiftedEntry) {
  CatchupController controller(m_settings, m_clock);
  CatchupController::Properties first;
  const data::Channel channel = TimeshiftingChannel(1);
  controller.ProcessEPGTagForTimeshiftedPlayback(Tag(kNow - 3600, kNow), channel, first);
  // Moves the clock so that a recomputed window would show: it would start at kNow + 30 - 86400,
  // but the first call's kNow - 86400 must remain.
  m_clock->Advance(std::chrono::seconds(30));
  CatchupController::Properties second;
  controller.ProcessChannelForPlayback(channel, second);
  EXPECT_FALSE(controller.IsFromTimeshiftedEpgTagCall());
  EXPECT_EQ(controller.GetCatchupStartTime(), kNow - 86400);
  EXPECT_EQ(second["inputstream.sorvane.catchup_buffer_start_time"], std::to_string(kNow - 86400));
  // The playback starts at the programme start: 3630 s of it have aired.
  EXPECT_EQ(controller.GetCatchupUrl(channel), "http://h/archive?s=" + std::to_string(kNow - 3600) + "&d=3600");
}

TEST_F(CatchupControllerTest, StreamAndLiveUrlsUseTheNowOnlyRules) {
  CatchupController controller(m_settings, m_clock);
  data::Channel channel = TimeshiftingChannel();
  // {utc} makes the difference visible: ProcessStreamUrl() fills it from the programme set by
  // UpdateProgrammeFrom(), while the static FormatLiveUrl() is given no programme and leaves it.
  channel.streamUrl = "http://h/live?now={lutc}&s={utc}";
  controller.UpdateProgrammeFrom(Tag(kNow - 100, kNow + 100));
  EXPECT_EQ(controller.ProcessStreamUrl(channel),
            "http://h/live?now=" + std::to_string(kNow) + "&s=" + std::to_string(kNow - 100));
  EXPECT_EQ(CatchupController::FormatLiveUrl(channel.streamUrl, channel, *m_clock),
            "http://h/live?now=" + std::to_string(kNow) + "&s={utc}");
  EXPECT_EQ(controller.GetTimezoneShift(channel), 0);
  EXPECT_EQ(controller.GetCatchupUrlFormatString(channel), "");
}

}  // namespace
}  // namespace tunora
