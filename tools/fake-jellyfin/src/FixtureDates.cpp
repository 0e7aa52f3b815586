/*
 * Rewrites the dates of a parsed fixture in place, before its sections are loaded. Daily templates
 * are first expanded into ordinary programmes; then, if "DatesFrom" is given, programmes and
 * recordings move by whole days until that day falls on the current UTC day. This order makes the
 * generated programmes move along with those written out.
 */
#include "FixtureDates.h"

#include <optional>

#include "JsonFields.h"
#include "ServerDates.h"

namespace fakejellyfin {

namespace {

constexpr std::time_t kDay = 86400;
constexpr int64_t kMaxDays = 366;
constexpr int64_t kMaxDailyPrograms = 10000;
constexpr const char* kDateMembers[] = {"StartDate", "EndDate", "DateCreated"};

// "YYYY-MM-DD" as the time of its midnight (UTC).
std::optional<std::time_t> ParseDay(const std::string& text) {
  // Keeps out a text that already has a time, before one is appended.
  if (text.size() != 10) return std::nullopt;
  return ParseServerDate(text + "T00:00:00Z");
}

// "HH:MM" as seconds after midnight.
std::optional<std::time_t> ParseTimeOfDay(const std::string& text) {
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  const std::optional<std::time_t> time = ParseServerDate("2000-01-01T" + text + ":00Z");
  const std::optional<std::time_t> midnight = ParseDay("2000-01-01");
  // Keeps the result below one day even if the date parser accepts "24:00". "20:15" gives 72900.
  if (!time || !midnight || *time - *midnight >= kDay) return std::nullopt;
  return *time - *midnight;
}

// Members of the sections that hold arrays of dated entries.
Json::Value* ArrayIn(Json::Value& object, const char* name) {
  // The type is tested first because jsoncpp's operator[] needs an object. The pointer leads into
  // the fixture itself, so edits through it last.
  if (!object.isObject() || !object[name].isArray()) return nullptr;
  return &object[name];
}

// Adds one programme for each day and template, behind those already listed. With Days 2, a
// template of Time "20:15" and 90 Minutes runs from 20:15 to 21:45 on the From day and again on
// the next.
bool ExpandDaily(Json::Value& channel, int64_t& generated, std::string& error) {
  const Json::Value& daily = ObjectMember(channel, "Daily");
  if (daily.empty()) return true;
  const std::string name = TextMember(channel, "Name");
  const std::optional<std::time_t> from = ParseDay(TextMember(daily, "From"));
  const int64_t days = IntegerMember(daily, "Days").value_or(1);
  if (!from || days < 0 || days > kMaxDays) {
    error = "the daily programmes of '" + name + "' need a From day (YYYY-MM-DD) and from 0 to 366 Days";
    return false;
  }
  if (channel["Programs"].isNull()) channel["Programs"] = Json::Value(Json::arrayValue);
  if (!channel["Programs"].isArray()) return true;  // the guide's reader says what is wrong
  const Json::Value templates = ArrayMember(daily, "Programs");
  for (int64_t day = 0; day < days; ++day) {
    for (const Json::Value& entry : templates) {
      const std::optional<std::time_t> time = ParseTimeOfDay(TextMember(entry, "Time"));
      const int64_t minutes = IntegerMember(entry, "Minutes").value_or(0);
      if (!time || minutes <= 0 || minutes > 24 * 60) {
        error = "a daily programme of '" + name + "' needs a Time (HH:MM) and from 1 to 1440 Minutes";
        return false;
      }
      // The count belongs to the caller and runs on across channels: 28 templates over 366 days
      // make 10248 and exceed the limit.
      if (++generated > kMaxDailyPrograms) {
        error = "more than 10000 daily programmes";
        return false;
      }
      // The copy keeps the template's other members; Time and Minutes are replaced by the two
      // dates.
      Json::Value program = entry;
      program.removeMember("Time");
      program.removeMember("Minutes");
      const std::time_t start = *from + day * kDay + *time;
      program["StartDate"] = FormatServerDate(start);
      // Plain seconds carry over midnight: 60 minutes from 23:30 end at 00:30 on the next day.
      program["EndDate"] = FormatServerDate(start + minutes * 60);
      channel["Programs"].append(program);
    }
  }
  return true;
}

void MoveDates(Json::Value* entries, std::time_t shift) {
  if (entries == nullptr) return;
  for (Json::Value& entry : *entries) {
    if (!entry.isObject()) continue;
    for (const char* member : kDateMembers) {
      if (!entry[member].isString()) continue;
      // A date that does not parse stays as written.
      if (const std::optional<std::time_t> date = ParseServerDate(entry[member].asString()))
        entry[member] = FormatServerDate(*date + shift);
    }
  }
}

}  // namespace

bool PrepareFixtureDates(Json::Value& fixture, std::time_t now, std::string& error) {
  // isMember is asked first because operator[] on a non-const value would add an empty "LiveTv"
  // member.
  Json::Value* channels = fixture.isMember("LiveTv") ? ArrayIn(fixture["LiveTv"], "Channels") : nullptr;
  int64_t generated = 0;
  if (channels != nullptr) {
    for (Json::Value& channel : *channels)
      if (channel.isObject() && !ExpandDaily(channel, generated, error)) return false;
  }
  if (!fixture.isMember("DatesFrom")) return true;
  const std::optional<std::time_t> from = ParseDay(TextMember(fixture, "DatesFrom"));
  if (!from) {
    error = "\"DatesFrom\" is not a day (YYYY-MM-DD)";
    return false;
  }
  // The integer division cuts now down to its UTC midnight, so the shift is a whole number of days
  // and times of day are kept. If now is five hours into day 100 and "DatesFrom" is day 97, the
  // shift is 259200 seconds.
  const std::time_t shift = now / kDay * kDay - *from;
  if (channels != nullptr) {
    for (Json::Value& channel : *channels) MoveDates(channel.isObject() ? ArrayIn(channel, "Programs") : nullptr, shift);
  }
  if (fixture.isMember("Recordings")) {
    Json::Value& recordings = fixture["Recordings"];
    for (const char* section : {"Timers", "SeriesTimers", "Items"}) MoveDates(ArrayIn(recordings, section), shift);
  }
  return true;
}

}  // namespace fakejellyfin
