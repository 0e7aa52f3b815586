#pragma once

#include <json/value.h>

#include <string>

#include "fakejellyfin/ServerState.h"

namespace fakejellyfin {

// Fills the PlaybackInfo scenarios from the fixture's "Playback" section
// (see Fixture.h). False with a reason for a scenario without an item id.
bool LoadPlaybackFixture(const Json::Value& playback, ServerState& state, std::string& error);

}  // namespace fakejellyfin
