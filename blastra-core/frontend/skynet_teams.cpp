/*
 * Deals out the teams once as a game begins, according to which slots the computer drives.
 * skynet_latch keeps whether a game was active at the previous check, so only the step from
 * inactive to active triggers the assignment.
 */
#include "skynet_teams.h"

#include "accessors.h"
#include "engine_log.h"
#include "engine_memory.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kSkynetTeamMode = 4;

bool skynet_latch = false;

}  // namespace

void skynet_teams_reset() { skynet_latch = false; }

void skynet_team_fallback() {
  if (get(replayMode) != kReplayModeOff || get(teamModeSetting) != kSkynetTeamMode) return;
  if (!skynet_latch && isGameActive()) {
    // Slots past the player count are cleared too, so none keeps a team from an earlier game.
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) set(playerTeam, slot, 0);
    int humans = 0;
    int computers = 0;
    for (int slot = 0; slot < numberOfPlayers() && slot < static_cast<int>(kSlotCount); ++slot) {
      const bool computer = isAIActiveForPlayer(slot) != 0;
      set(playerTeam, static_cast<uint32_t>(slot), computer ? 1 : 0);
      (computer ? computers : humans) += 1;
    }
    if (humans == 0 || computers == 0) {
      log_error("skynet_team_mode without robots or humans: switching to normal team mode.\n");
      // With one side empty all players would share a team; using the slot number as the team
      // makes them all opponents.
      for (uint32_t slot = 0; slot < kSlotCount; ++slot) set(playerTeam, slot, slot);
    }
  }
  skynet_latch = isGameActive() != 0;
}

}  // namespace blastra
