/*
 * Compares each pad's buttons with their state one frame earlier and turns the differences into
 * key bytes in engine memory. read_pads finds the changes and passes them one by one to
 * blastra_update_input, which can also write the computer players' table. The START and SELECT
 * holds outlive the frame, so the two may be pressed in different frames. pad_input_reset clears
 * this shared state for a new engine.
 */
#include "pad_input.h"

#include <array>
#include <cstdint>

#include "accessors.h"
#include "engine_memory.h"
#include "key_groups.h"
#include "front_end_callbacks.h"

namespace blastra {
namespace {

using namespace layout;

// One entry for each button of each port, at port * 16 + button: button 3 of port 2 is entry 35.
std::array<int16_t, kPortCount * kButtonCount> previous_states{};
bool bitmasks = false;
int start_hold = 0;
int select_hold = 0;
int select_port = 0;
bool latch = false;

// The key byte a button writes in its group, or -1 for none.
int key_byte_of(int button) {
  switch (button) {
    case RETRO_DEVICE_ID_JOYPAD_UP: return key_group::up;
    case RETRO_DEVICE_ID_JOYPAD_RIGHT: return key_group::right;
    case RETRO_DEVICE_ID_JOYPAD_LEFT: return key_group::left;
    case RETRO_DEVICE_ID_JOYPAD_DOWN: return key_group::down;
    case RETRO_DEVICE_ID_JOYPAD_B: return key_group::bomb;
    case RETRO_DEVICE_ID_JOYPAD_A:
    case RETRO_DEVICE_ID_JOYPAD_R: return key_group::action;
    case RETRO_DEVICE_ID_JOYPAD_X:
    case RETRO_DEVICE_ID_JOYPAD_L: return key_group::jump;
    default: return -1;
  }
}

// One port owns the SELECT hold at a time. If port 0 holds it, a press or release on port 1 is
// ignored, so it neither adds a computer player nor ends the hold; port 0's release does end it.
void handle_select(int player, int pressed) {
  if (select_hold != 1) {
    if (pressed != 0) addOneAIPlayer();
    select_port = player;
    select_hold = pressed;
  } else if (player == select_port) {
    select_hold = pressed;
  }
}

// Both ways give the same layout, with bit n standing for button n, so the caller need not know
// which one was used.
uint16_t buttons_of_port(retro_input_state_t state, unsigned port) {
  if (bitmasks) return static_cast<uint16_t>(state(port, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_MASK));
  uint16_t mask = 0;
  for (unsigned button = 0; button < kButtonCount; ++button) {
    if (state(port, RETRO_DEVICE_JOYPAD, 0, button) != 0) mask |= static_cast<uint16_t>(1u << button);
  }
  return mask;
}

}  // namespace

void pad_input_reset() {
  previous_states.fill(0);
  start_hold = 0;
  select_hold = 0;
  select_port = 0;
  latch = false;
}

void pad_input_use_bitmasks(bool supported) { bitmasks = supported; }
bool pad_input_bitmasks() { return bitmasks; }

bool pad_latch() { return latch; }
void set_pad_latch() { latch = true; }

void read_pads() {
  FrontEndCallbacks& callbacks = front_end();
  if (callbacks.input_poll != nullptr) callbacks.input_poll();
  if (callbacks.input_state == nullptr) return;
  for (int port = 0; port < kPortCount; ++port) {
    uint16_t mask = buttons_of_port(callbacks.input_state, static_cast<unsigned>(port));
    for (int button = 0; button < kButtonCount; ++button) {
      int16_t state = static_cast<int16_t>((mask >> button) & 1);
      int16_t& previous = previous_states[static_cast<size_t>(port * kButtonCount + button)];
      // Only changes are passed on, so a held button writes its key byte once and not in each
      // frame.
      if (state != previous) blastra_update_input(button, port, state, 0);
      previous = state;
    }
  }
}

// The holds are updated before the START and SELECT rule is checked, so the press that completes
// the pair takes effect at once.
void blastra_update_input(int button, int player, int pressed, int computer) {
  if (player < 0 || player >= kPortCount) return;
  const uint32_t table = computer == 1 ? aiKeys.offset : humanKeys.offset;
  int key = key_byte_of(button);
  if (key >= 0) {
    // For jump of player 2 the offset is 7 * 2 + 6 = 20 bytes into the table.
    poke<uint8_t>(key_group::key_offset(table, static_cast<uint32_t>(player), static_cast<uint32_t>(key)),
                  static_cast<uint8_t>(pressed));
  } else if (button == RETRO_DEVICE_ID_JOYPAD_START) {
    // The start byte is written on a press only; a release ends the hold and leaves the byte for
    // the engine.
    if (pressed != 0) poke<uint8_t>(table + key_group::kStartByte, static_cast<uint8_t>(pressed));
    start_hold = pressed;
  } else if (button == RETRO_DEVICE_ID_JOYPAD_SELECT) {
    handle_select(player, pressed);
  }
  // Buttons without a key byte count as well, but releases do not.
  if (pressed != 0) {
    poke<uint8_t>(table + key_group::kAnyKeyByte, 1);
    if (get(titleCountdown) != 0) latch = true;
  }
  apply_start_select_rule();
}

// START is not tied to a port, so one pad's START pairs with another pad's SELECT.
void apply_start_select_rule() {
  if (start_hold == 0 || select_hold == 0) return;
  pressESC();
  if (inTheMenu()) set(exitRequested, 1);
}

// The player count doubles as the number of the next free slot: with 3 players the action byte of
// group 3 is set, at 7 * 3 + 5 = 26. With all slots taken no action key is pressed, though the
// any-key flag and the join count are still updated.
void addOneAIPlayer() {
  const uint32_t players = get(playerCount);
  if (players < kSlotCount) poke<uint8_t>(key_group::key_offset(aiKeys.offset, players, key_group::action), 1);
  set(anyKeyFlag, 1);
  const uint8_t joined = get(aiJoinCount);
  if (joined < aiJoinCodes.count - 1) set(aiJoinCount, joined + 1);
}

}  // namespace blastra
