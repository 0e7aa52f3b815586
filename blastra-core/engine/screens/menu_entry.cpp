/*
 * Resets shared engine state for the menu (mode, teams, keys, names and slots) and runs the menu's
 * small per-frame step, which counts down the input delay set on entry.
 */
#include "engine_memory.h"
#include "menu_screen.h"
#include "teams.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kNoControlSet = 512;
constexpr uint32_t kNameRepeatFrames = 15;
constexpr uint32_t kMenuEntryDelay = 20;

}  // namespace

void enterMenu() {
  set(screenFlag, 1);
  set(escapeFlag, 0);
  set(menuInputDelay, kMenuEntryDelay);
  set(gameMode, kGameModeMenu);
  set(gamePhase, kPhaseRunning);

  // Only the low two bits choose the team table, so the mode is 0 to 3.
  uint8_t mode = get(teamModeSetting) & 3;
  set(resultsTeamMode, mode);
  Table<uint32_t, 9> teams = teamTableFor(mode);
  copy_bytes(playerTeam.offset, teams.offset, teams.count * 4);

  clear_area(demoKeys);
  fill_bytes(drawingTable.offset, 0, drawingTable.count * 2);
  clear_area(keyTables);
  fill_bytes(nameState.offset, 0, nameState.count * 4);

  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    // Every slot gets its own copy of the empty text, placed one text size after the last.
    copy_bytes(slotTexts.offset + slot * emptySlotText.size, emptySlotText.offset, emptySlotText.size);
    set(controlCode, slot, kNoControlSet);
    set(nameRepeat, slot, kNameRepeatFrames);
    set(jumpBonus, slot, 0);
  }
  set(playerCount, 0);
  set(aiJoinCount, 0);
  set(replayMode, kReplayModeOff);
}

void menuEscapeStep() {
  set(menuFrameMark, 1);
  set(escapeFlag, 0);
  uint32_t delay = get(menuInputDelay);
  // Stops at 0 rather than wrapping: a delay of 20 is used up after twenty calls.
  if (delay != 0) set(menuInputDelay, delay - 1);
}

}  // namespace blastra
