/*
 * Checks conversion and formatting of local time against fixed timestamps. A guard object sets the
 * process's TZ variable while it lives, so the expected fields do not depend on where the tests
 * run. It must exist before the conversion it is meant to influence.
 */
#include "local_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace {

// Sets TZ for one test and restores it afterwards.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    const char* old = std::getenv("TZ");
    had_old_ = old != nullptr;
    // The text is copied before setenv runs, since changing the variable may invalidate the
    // pointer from getenv.
    if (had_old_) old_ = old;
    setenv("TZ", zone, 1);
    // localtime_r need not look at TZ again by itself, so each change of the variable is followed
    // by tzset.
    tzset();
  }
  ~TimeZone() {
    if (had_old_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  // A copy would restore the variable a second time, possibly over a newer setting.
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  bool had_old_ = false;
  std::string old_;
};

struct DateCase {
  // POSIX zone text counts hours west of Greenwich as positive, so "UTC-14" is ahead of UTC: 12:00
  // plus 14 hours is 02:00 the next day.
  const char* zone;
  time_t timestamp;
  int month;  // January is 0
  int day;
  int hour;
};

TEST(LocalTime, ConvertsInTheDeviceTimeZone) {
  // 2026-12-23 12:00:00 UTC and 2026-12-24 23:30:00 UTC.
  const time_t noon_23rd = 1798027200;
  const time_t late_24th = 1798155000;
  const DateCase cases[] = {
      {"UTC0", noon_23rd, 11, 23, 12},
      {"UTC-14", noon_23rd, 11, 24, 2},   // fourteen hours east: already 24 December
      {"UTC0", late_24th, 11, 24, 23},
      {"UTC+10", late_24th, 11, 24, 13},  // ten hours west
      {"UTC-1", late_24th, 11, 25, 0},
  };
  rtime_init();
  for (const DateCase& c : cases) {
    // Built inside the loop, so each zone is undone before the next one is set.
    TimeZone zone(c.zone);
    struct tm calendar {};
    EXPECT_EQ(rtime_localtime(&c.timestamp, &calendar), &calendar);
    // tm_year counts from 1900, so 126 is 2026.
    EXPECT_EQ(calendar.tm_year, 126) << c.zone;
    EXPECT_EQ(calendar.tm_mon, c.month) << c.zone;
    EXPECT_EQ(calendar.tm_mday, c.day) << c.zone;
    EXPECT_EQ(calendar.tm_hour, c.hour) << c.zone;
  }
  rtime_deinit();
}

TEST(LocalTime, AFailedConversionLeavesTheRecord) {
  // With a 64-bit time_t this year does not fit the int tm_year, which makes localtime_r fail.
  const time_t too_far = std::numeric_limits<time_t>::max();
  struct tm calendar {};
  calendar.tm_mday = 17;
  EXPECT_EQ(rtime_localtime(&too_far, &calendar), &calendar);
  EXPECT_EQ(calendar.tm_mday, 17);
}

TEST(LocalTime, StrftimeFormatsAndAlwaysTerminates) {
  TimeZone zone("UTC0");
  const time_t christmas_eve = 1798113600;  // 2026-12-24 12:00:00 UTC
  struct tm calendar {};
  rtime_localtime(&christmas_eve, &calendar);
  char text[32];
  strftime_am_pm(text, sizeof(text), "%Y-%m-%d %H:%M", &calendar);
  EXPECT_STREQ(text, "2026-12-24 12:00");
  // The date needs 11 bytes with its terminator. Starting without a zero byte shows that the empty
  // text comes from the call.
  char small[4] = {'x', 'x', 'x', 'x'};
  strftime_am_pm(small, sizeof(small), "%Y-%m-%d", &calendar);
  EXPECT_STREQ(small, "");
}

}  // namespace
