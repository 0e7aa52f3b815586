// The menu's player screen: demo start, START, name entry and joining.
#include "player_screen.h"

#include <algorithm>

#include "engine_log.h"
#include "engine_memory.h"
#include "heap_layout.h"
#include "player_slots.h"
#include "segments.h"
#include "sound_events.h"

namespace blastra {
namespace {

using namespace layout;
namespace rec = heap_layout::demo_recording;

constexpr uint32_t kTextPages = 4;
constexpr uint32_t kPage = 32;
constexpr uint32_t kNameDone = 4;
constexpr uint32_t kRepeatFrames = 15;
constexpr uint32_t kDemoIdleFrames = 180;
constexpr int32_t kEndOfCodes = 666;
constexpr uint8_t kFirstLetter = 97;
constexpr uint8_t kLastLetter = 135;
enum Key : uint32_t { up = 0, right = 1, left = 2, down = 3, bomb = 4, remote = 5, jump = 6 };

uint64_t slot_text(uint32_t slot) { return slotTexts.offset + uint64_t{slot} * 128; }
// A control code is a byte offset into `humanKeys`, where the seven keys of a set lie side by side
// in the order of `Key`.
uint64_t key_of(uint32_t code, Key key) { return uint64_t{humanKeys.offset} + code + key; }
uint8_t menu_level() { return static_cast<uint8_t>(40 + (get(frameNumber) & 3)); }

bool action_pressed(uint32_t code) {
  return peek<uint8_t>(key_of(code, bomb)) == 1 || peek<uint8_t>(key_of(code, remote)) == 1 ||
         peek<uint8_t>(key_of(code, jump)) == 1;
}

// `demoIndex` is a byte offset that grows by 4 per recording and wraps to 0 after the last, so
// successive demos go round the table. The player count is taken from the recording itself and
// replaces whatever the menu held.
void start_demo() {
  uint32_t index = get(demoIndex);
  uint32_t recording = get(demoTable, index / 4);
  index += 4;
  set(demoIndex, index >= 4 * demoTable.count ? 0 : index);
  set(demoPointer, recording);
  set(demoFlag, 1);
  set(demoBitPosition, 4);
  set(demoFrames, peek<uint32_t>(segment_address(get(fs), recording + rec::frames)));
  uint32_t players = peek<uint32_t>(segment_address(get(fs), recording + rec::players));
  set(playerCount, players);
  set(demoPlayers, players);
  set(replayMode, kReplayModePlaying);
  set(gameMode, kGameModeRunning);
}

// True when a demo starts (which ends the step).
bool demo_started() {
  bool start = false;
  if (get(playerCount) == 0) {
    uint32_t idle = get(idleFrames) - 1;
    set(idleFrames, idle);
    if (idle == 0) {
      set(idleFrames, kDemoIdleFrames);
      start = true;
    }
  }
  // A replay mode still set to playing starts the next recording at once, without waiting for the
  // idle countdown.
  if (!start && get(replayMode) == kReplayModePlaying) start = true;
  if (start) start_demo();
  return start;
}

// `aiJoinCount` doubles as the index of the next unused computer control code. With all slots
// taken nothing changes; with the codes used up it only logs.
void add_computer_player() {
  uint32_t players = get(playerCount);
  uint8_t joined = get(aiJoinCount);
  if (players >= kSlotCount) return;
  if (joined >= aiJoinCodes.count) {
    log_error("player screen: %u computer players already joined, no more codes\n", joined);
    return;
  }
  set(controlCode, players, get(aiJoinCodes, joined));
  set(playerCount, players + 1);
  set(aiJoinCount, joined + 1);
}

// Team mode 1 needs three players, the others two. A lone player is topped up with a computer
// player: with `aiJoinCount` 0 the count goes from 1 to 2 and the match starts. If `aiJoinCount`
// is already 1, that start is refused and sound 14 plays.
void start_step() {
  if (get(startFlag) != 1) return;
  uint32_t players = get(playerCount);
  bool starts;
  if (get(teamModeSetting) == 1) {
    starts = players >= 3;
  } else if (players == 1) {
    starts = get(aiJoinCount) != 1;
    if (starts) add_computer_player();
  } else {
    starts = players >= 2;
  }
  postSound(starts ? 15 : 14, kCentrePan, alternatingLevel(40));
  if (starts) set(gameMode, kGameModeRunning);
}

// The menu cycles through the four pages of a slot, so text that should stay steady has to be on
// all of them.
void write_on_every_page(uint32_t slot, uint32_t column, uint8_t character) {
  for (uint32_t page = 0; page < kTextPages; ++page) poke<uint8_t>(slot_text(slot) + page * kPage + column, character);
}

// Builds the finished text in the shared `readyTemplate`: the name on the first two pages, the
// control set's digit on the last two. The template must be complete before it is copied to the
// slot, and a special text is laid over that copy afterwards.
void finish_name(uint32_t slot, uint32_t code) {
  postSound(3, kCentrePan, menu_level());
  set(nameState, slot, kNameDone);
  uint64_t name = uint64_t{playerNames.offset} + code;
  for (uint32_t i = 0; i < 4; ++i) {
    uint8_t letter = peek<uint8_t>(name + i);
    set(readyTemplate, i, letter);
    set(readyTemplate, kPage + i, letter);
    set(lastName, i, letter);
  }
  // Codes 0 to 63 give the digit 1, and code 64 gives 2.
  uint8_t digit = static_cast<uint8_t>('1' + code / 64);
  set(readyTemplate, 2 * kPage + 16, digit);
  set(readyTemplate, 3 * kPage + 16, digit);
  copy_bytes(slot_text(slot), readyTemplate.offset, readyTemplate.size);
  for (uint32_t entry = 0; entry < 21; ++entry) {
    // Compares all four name bytes as one word, so the fourth byte has to match as well as the
    // three typed letters.
    if (peek<uint32_t>(specialNames.offset + 4 * entry) != peek<uint32_t>(lastName.offset)) continue;
    // 32 words are the 128 bytes of one slot's text, so a longer entry cannot run into the next
    // slot.
    uint32_t words = std::min<uint32_t>(get(specialTexts, 2 * entry + 1), 32);
    copy_bytes(slot_text(slot), get(specialTexts, 2 * entry), 4 * words);
    return;
  }
}

// States 1 to 3 are the letter being edited. A step to 0 or 4 is dropped; reaching 4 this way
// would mark the name done without `finish_name` having built its text.
void move_cursor(uint32_t slot, int step) {
  uint32_t state = get(nameState, slot) + step;
  if (state == kNameDone || state == 0) return;
  set(nameState, slot, state);
  postSound(5, kCentrePan, menu_level());
}

// Letters run in a ring from 97 to 135: one down from 97 gives 135, the code that `drawText`
// leaves blank, and one up from 135 gives 97.
void change_letter(uint64_t letter, int step) {
  uint8_t value = static_cast<uint8_t>(peek<uint8_t>(letter) + step);
  if (value == kFirstLetter - 1) value = kLastLetter;
  if (value == kLastLetter + 1) value = kFirstLetter;
  poke<uint8_t>(letter, value);
}

void read_name_keys(uint32_t slot, uint32_t code) {
  uint32_t state = get(nameState, slot);
  // State 1 addresses the first letter, hence the minus one; state 0 would point at the byte
  // before the name.
  uint64_t letter = uint64_t{playerNames.offset} + code + state - 1;
  set(nameRepeat, slot, kRepeatFrames);
  // Only one key acts per reading, with down tested first and the action keys last. A key that
  // acts leaves a wait of 15 frames, while no key sets the wait to 1 so the next frame reads
  // again.
  if (peek<uint8_t>(key_of(code, down)) != 0) {
    change_letter(letter, -1);
  } else if (peek<uint8_t>(key_of(code, up)) != 0) {
    change_letter(letter, +1);
  } else if (peek<uint8_t>(key_of(code, right)) != 0) {
    move_cursor(slot, +1);
  } else if (peek<uint8_t>(key_of(code, left)) != 0) {
    move_cursor(slot, -1);
  } else if (action_pressed(code)) {
    if (state == 3) {
      finish_name(slot, code);
    } else {
      postSound(5, kCentrePan, menu_level());
      set(nameState, slot, state + 1);
    }
  } else {
    set(nameRepeat, slot, 1);
  }
}

void name_entry() {
  for (uint32_t slot = 0; slot < playerSlotCount(); ++slot) {
    uint32_t state = get(nameState, slot);
    if (state == kNameDone) continue;
    uint32_t code = get(controlCode, slot);
    for (uint32_t i = 0; i < 4; ++i) write_on_every_page(slot, 7 + i, peek<uint8_t>(uint64_t{playerNames.offset} + code + i));
    if (state >= 1 && state <= 3) {
      for (uint32_t column = 12; column < 16; ++column) write_on_every_page(slot, column, ' ');
      // The box shows six characters a line, so columns 13 to 15 of the third line lie right under
      // the letters at columns 7 to 9 of the second.
      write_on_every_page(slot, 12 + state, '-');
    }
    uint32_t repeat = get(nameRepeat, slot) - 1;
    set(nameRepeat, slot, repeat);
    if (repeat == 0) read_name_keys(slot, code);
  }
}

bool code_in_use(uint32_t code) {
  for (uint32_t slot = 0; slot < playerSlotCount(); ++slot) {
    if (get(controlCode, slot) == code) return true;
  }
  return false;
}

// The first code in table order with an action key down and no slot yet takes the slot at index
// `playerCount`. The count is raised last, after the slot's code, state and text are in place.
void joining() {
  uint32_t players = get(playerCount);
  if (players >= kSlotCount) return;
  for (uint32_t i = 0; i < joinCodes.count; ++i) {
    int32_t code = get(joinCodes, i);
    if (code == kEndOfCodes) return;
    auto unsigned_code = static_cast<uint32_t>(code);
    if (!action_pressed(unsigned_code) || code_in_use(unsigned_code)) continue;
    set(controlCode, players, unsigned_code);
    set(nameState, players, 1);
    copy_bytes(slot_text(players), nameTemplate.offset, nameTemplate.size);
    set(playerCount, players + 1);
    postSound(3, kCentrePan, menu_level());
    return;
  }
}

}  // namespace

// A starting demo ends the step, so no menu input can alter the player count it has just set.
// Joining runs last: a new player is counted by START, and has name keys read, from the next step
// on.
void playerScreenStep() {
  fill_bytes(drawingTable.offset, 0, drawingTable.count * 2);
  if (demo_started()) return;
  start_step();
  name_entry();
  joining();
}

}  // namespace blastra
