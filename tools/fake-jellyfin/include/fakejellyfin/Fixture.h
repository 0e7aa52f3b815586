#pragma once

#include <string>

#include "fakejellyfin/ServerState.h"

namespace fakejellyfin {

// Fills a server's state from a JSON fixture:
//   {"ServerName": "...",
//    "Users": [{"Name": "...", "Password": "...", "IsAdministrator": false}],
//    "QuickConnect": {"Enabled": true, "ApproveAfterPolls": 3, "ApproveAs": "user name"},
//    "Libraries": [{"Name": "Recordings", "Folders": [{"Path": "...", "FreeSpace": 1, "UsedSpace": 2}]}]}
// Every member is optional; numbers may be written as strings. False with
// a reason in `error` for text that is not a JSON object, a user without a
// name, or an approver who is not a user; the state may then be partly filled.
bool LoadFixture(const std::string& text, ServerState& state, std::string& error);
bool LoadFixtureFile(const std::string& path, ServerState& state, std::string& error);

}  // namespace fakejellyfin
