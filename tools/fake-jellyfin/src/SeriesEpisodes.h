#pragma once

#include "fakejellyfin/ServerState.h"

namespace fakejellyfin {

// Day names in the server's order (Sunday first), as a date's week day.
inline constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};

// Schedules a series timer's episodes as a real server does: one timer per
// programme of the series' name in the guide, on its channel (or any
// channel) and its days (all when it names none), that has not ended by the
// server's clock and has no timer yet. `series` must carry its id.
void ScheduleSeriesEpisodes(ServerState& state, const LiveTvSeriesTimer& series);

}  // namespace fakejellyfin
