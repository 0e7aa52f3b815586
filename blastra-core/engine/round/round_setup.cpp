// Round set-up: the next board from the level sequence, the slots on their
// start positions with the arena's values, teams, clock and counters.
#include "engine_log.h"
#include "engine_memory.h"
#include "heap_layout.h"
#include "player_slots.h"
#include "round_setup.h"
#include "segments.h"
#include "slot_cell.h"
#include "teams.h"

namespace blastra {
namespace {

using namespace layout;
namespace rec = heap_layout::demo_recording;

// Start value of bombsForbidden with more than one player. The running round also holds back jump
// requests until it falls below 111.
constexpr uint32_t kStartFreeze = 120;

// Other steps compare against these start values: roundTimer at 100 means no winner is pending,
// and the screens between rounds know their first frame by 500 and 1200. Change them together.
void reset_round_values() {
  set(setupWord120, 120);
  set(setupWord4, 4);
  set(setupWord37440, 37440);
  set(arenaPictureIndex, 0);
  set(matchWonTimer, 1200);
  set(noSurvivorDelay, 100);
  set(roundTimer, 100);
  set(drawScreenTimer, 500);
  set(wonScreenTimer, 1200);
  set(menuInputDelay, 0);
  set(screenFlag, 1);
  set(gamePhase, kPhaseRunning);
  set(escapeFlag, 0);
  set(suddenDeathDigits, 0, '3');
  set(suddenDeathDigits, 1, '0');
  set(suddenDeathDivider, 60);
  set(suddenDeathSlide, 16000);
  set(suddenDeathStarted, 0);
  set(clockDivider, 59);
  set(quakeFrames, 0);
  set(skyBombLevel, 0);
  set(apocalypseActive, 0);
}

// The arena of the level at `levelIndex`, moving the index on. An index
// past the sequence (a broken restored state) starts the sequence again.
uint8_t next_arena() {
  uint32_t index = get(levelIndex);
  // The range test must stand first, so that an index past the table is never read.
  if (index >= arenaSequence.count || get(arenaSequence, index) == kArenaSequenceEnd) {
    log_error("round set-up: level %u is not in the level sequence, starting it again\n", index);
    index = 0;
  }
  uint8_t arena = get(arenaSequence, index);
  // The index now points at the following level. If the end mark stands there, 0 is stored, so the
  // sequence repeats without end.
  ++index;
  set(levelIndex, get(arenaSequence, index) == kArenaSequenceEnd ? 0 : index);
  return arena;
}

// Address of a field in the demo recording, reached through the segment in fs.
uint64_t recording(uint32_t field) { return segment_address(get(fs), get(demoPointer) + field); }

void place_slots(uint32_t record) {
  // The low four bits of the frame counter choose one of 16 rows of start positions. A demo brings
  // its own row, so its slots start where they did when it was recorded.
  uint32_t row = get(frameNumber) & 15;
  if (get(replayMode) == kReplayModePlaying) row = peek<uint32_t>(recording(rec::startRow));
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    // The table holds byte offsets of 16-bit values; halving gives an index, so 6 becomes position
    // 3. X and Y use the same index and stay a pair.
    uint32_t start = get(startPermutations, uint64_t{row} * kSlotCount + slot) / 2;
    set(playerX, slot, peek<uint16_t>(uint64_t{record} + slot_record::startX + 2 * uint64_t{start}));
    set(playerY, slot, peek<uint16_t>(uint64_t{record} + slot_record::startY + 2 * uint64_t{start}));
  }
}

// Copies one 32-bit word of the record into `table` for the player slots.
void for_players(Table<uint32_t, 8> table, uint32_t record, uint32_t field) {
  for (uint32_t slot = 0; slot < playerSlotCount(); ++slot) set(table, slot, peek<uint32_t>(record + field));
}

// Fills the slot tables from the arena's record. Whole-table copies come first and the values for
// player slots second, because the copies cover all eight slots and would overwrite them.
void copy_slot_values(uint32_t record) {
  // One copy runs from playerSprite through the last of the eight words of extraLives, so it
  // relies on the tables between them keeping their order in memory.
  copy_bytes(playerSprite.offset, record + slot_record::spriteData, extraLives.offset + 32 - playerSprite.offset);
  // Runs 160 bytes past the 20-byte default record. The bomb record loop below reads the default
  // record, so it has to come later.
  copy_bytes(defaultBombRecord.offset, record + slot_record::defaultBombRecord, 20 + 160);
  // 64 bytes are two tables of eight words: the timers and the table right after them.
  copy_bytes(invincibilityTimer.offset, record + slot_record::invincibility, 64);
  for_players(invincibilityTimer, record, slot_record::playersInvincibility);
  for_players(freezeTimer, record, slot_record::playersFreeze);
  copy_bytes(pushBonus.offset, record + slot_record::push, 32);
  copy_bytes(walkAnimShift.offset, record + slot_record::walkShift, 32);
  for_players(pushBonus, record, slot_record::playersPush);
  for_players(rollersBonus, record, slot_record::playersRollers);
  copy_bytes(brickBonusTable.offset, record + slot_record::brickBonusTable, 32);
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    // All player slots share the default bomb record, while each monster slot takes its own.
    uint32_t source = slot < playerSlotCount() ? defaultBombRecord.offset
                                               : slotBombRecords.offset + slot * kBombRecordWords * 4;
    copy_bytes(bombRecord.offset + slot * kBombRecordWords * 4, source, kBombRecordWords * 4);
  }
  // extraLives was just filled from the arena's record, so the player templates must be applied
  // after that copy.
  for (uint32_t slot = 0; slot < playerSlotCount(); ++slot) {
    set(spriteBase, slot, get(templateSheetOffsets, slot));
    set(playerSpriteSet, slot, get(templateSpriteSets, slot));
    set(spriteRows, slot, get(templateRows, slot));
    set(spriteWidth, slot, get(templateWidths, slot));
    set(spriteAnchor, slot, get(templateAnchors, slot));
    set(extraLives, slot, get(templateExtraLives, slot));
  }
}

void clear_slot_words(Table<uint32_t, 8> table) { fill_bytes(table.offset, 0, 32); }

void clear_round_state() {
  // 990 bytes, two for each of 495 entries. This also removes the name words that take_results
  // left in blockDrawList.
  fill_bytes(blockDrawList.offset, 0, 495 * 2);
  fill_bytes(itemDrawList.offset, 0, 495 * 2);
  fill_bytes(playerDisease.offset, 0, 32);
  for (auto table : {blinkHidden, triBombBonus, bombTapCounter, jumpBonus, jumpState, jumpCounter, jumpScreenOffset,
                     jumpHeight, jumpRequest}) {
    clear_slot_words(table);
  }
}

}  // namespace

// The order matters: the arena picks the record, the record gives the start positions, and the
// cells at the end are worked out from the placed slots. A demo replaces arena, team mode and
// frame number before any of them is used.
void roundSetup() {
  reset_round_values();
  set(bombsForbidden, get(playerCount) == 1 ? 0 : kStartFreeze);
  set(resultsTeamMode, get(teamModeSetting) & 3);
  // Called for a demo as well, so levelIndex moves on even though the recording then names the
  // arena.
  uint8_t arena = next_arena();
  if (get(replayMode) == kReplayModePlaying) {
    set(resultsTeamMode, 0);
    set(frameNumber, peek<uint32_t>(recording(rec::frameNumber)));
    arena = peek<uint8_t>(recording(rec::arena));
  }
  // Arenas are numbered 1 to 8 and index the board tables as 0 to 7, so any other value would read
  // outside them.
  if (arena < 1 || arena > 8) {
    log_error("round set-up: the demo recording names arena %u, playing arena 1\n", arena);
    arena = 1;
  }
  set(arenaNumber, arena);
  uint32_t board = arena - 1u;

  Table<uint32_t, 9> teams = teamTableFor(get(resultsTeamMode));
  copy_bytes(playerTeam.offset, teams.offset, teams.count * 4);
  set(timeLeft, static_cast<uint16_t>(get(styleTime, board)));
  // Keys and directions from the last round must not carry over into this one.
  clear_area(keyTables);
  clear_area(demoKeys);
  clear_slot_words(lastDirection);

  uint32_t record = get(boardSlotData, board);
  place_slots(record);
  copy_slot_values(record);
  clear_round_state();
  copy_bytes(blockGrid.offset, get(boardBlocks, board), kBoardLayerSize);
  copy_bytes(itemGrid.offset, get(boardItems, board), kBoardLayerSize);
  // Clears 5932 bytes, far more than the counter itself, so it depends on what the layout places
  // after bombCount. Values that lie in this stretch must be set after it.
  fill_bytes(bombCount.offset, 0, 1483 * 4);
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    set(monsterTurnTimer, slot, 1);
    set(inputDir, slot, 0);
  }
  fill_bytes(inputAction.offset, 0, 32);
  // These are the counters that the apocalypse step runs down once the clock shows 0:00.
  copy_bytes(apocalypseGrid.offset, get(apocalypseTable, board), kApocalypseBlockSize);
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    set(playerState, slot, 1);
    // Needs the positions from place_slots. The stored value is the cell's offset in engine
    // memory, not its bare index on the board.
    uint32_t cell = slotCell(slot);
    set(playerCell, slot, blockGrid.offset + cell);
  }
  // A replay only repeats if it starts from the same state, so the rain's position and the
  // monsters' turn indexes get fixed values.
  if (get(replayMode) != kReplayModeOff) {
    set(skyBombStep, 0);
    set(skyBombDelay, 0);
    set(skyBombPhase, 0);
    clear_slot_words(playerMoving);
    copy_bytes(monsterTurnIndex.offset, demoTurnIndexes.offset, 32);
  }
}

}  // namespace blastra
