// Skynet team mode: humans play against the computer players. At the start
// of each game (outside replays) humans get team 0 and computer players team
// 1; a game without a human or without a computer player falls back to every
// player playing for itself.
#pragma once

namespace blastra {

// Forgets whether a game was running at the last check (a new core).
void skynet_teams_reset();

// The check of one frame; acts only while `teamModeSetting` is Skynet (4)
// and `replayMode` is `kReplayModeOff`, and then only when a game has just started.
void skynet_team_fallback();

}  // namespace blastra
