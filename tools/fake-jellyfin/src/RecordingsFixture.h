#pragma once

#include <json/value.h>

#include <string>

#include "fakejellyfin/ServerState.h"

namespace fakejellyfin {

// Fills timers, series timers and recordings from the fixture's
// "Recordings" section (see Fixture.h); reads after the "LiveTv" section,
// whose programmes timers may name. False with a reason for an entry
// without readable dates.
bool LoadRecordingsFixture(const Json::Value& section, ServerState& state, std::string& error);

}  // namespace fakejellyfin
