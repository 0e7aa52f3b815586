#pragma once

#include <json/value.h>

#include <string>

#include "fakejellyfin/ServerState.h"

namespace fakejellyfin {

// Fills the live-TV guide from the fixture's "LiveTv" section (see
// Fixture.h). False with a reason for a channel without a name or a
// programme without readable dates.
bool LoadGuideFixture(const Json::Value& liveTv, ServerState& state, std::string& error);

}  // namespace fakejellyfin
