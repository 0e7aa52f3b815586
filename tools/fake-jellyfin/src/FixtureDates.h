#pragma once

#include <json/value.h>

#include <ctime>
#include <string>

namespace fakejellyfin {

// The fixture members that write dates relative to a day of their own, so
// that a fixture (the demo's) stays current:
//   a channel's "Daily": {"From": "2024-01-01", "Days": 8, "Programs": [{"Time": "06:00", "Minutes": 60,
//     and any programme member}]} repeats its programmes on each of those days, added to the channel's
//     "Programs";
//   a top-level "DatesFrom": "2024-01-02" moves every programme, timer and recording date by whole days so
//     that this day is today (UTC, from `now`).
// Runs before the sections are read. False with a reason for a day or time
// that does not read, a negative length, or more than 10000 daily programmes.
bool PrepareFixtureDates(Json::Value& fixture, std::time_t now, std::string& error);

}  // namespace fakejellyfin
