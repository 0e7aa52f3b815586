// Pad input of eight ports and the one function through which pads and
// computer players press keys in the engine's key tables.
//
// Key tables: `humanKeys` for pads, `aiKeys` for computer players, eight key
// groups of 7 bytes (up, right, left, down, bomb, action, jump), then
// `startFlag` and `anyKeyFlag`. SELECT adds a computer player, START and
// SELECT held together press escape (and in the menu end the core), and any
// press feeds the any-key flag and, during the title, the pad latch.
// Front end's thread only.
#pragma once

namespace blastra {

inline constexpr int kPortCount = 8;
inline constexpr int kButtonCount = 16;

// Forgets the previous button states, the START and SELECT holds and the pad
// latch, as for a freshly started core.
void pad_input_reset();

// Whether the front end answers a pad's sixteen buttons as one bit mask.
void pad_input_use_bitmasks(bool supported);
bool pad_input_bitmasks();

// Polls the input once and hands every button of ports 0..7 whose state
// changed since the last frame to blastra_update_input.
void read_pads();

// Writes a change of libretro joypad button `button` (0..15) of `player`
// (0..7) into `humanKeys` (computer 0) or `aiKeys` (computer 1); `pressed`
// non-zero is pressed. A player outside 0..7 is ignored.
void blastra_update_input(int button, int player, int pressed, int computer);

// The computer player of the next free slot presses its action key and
// joins: its `aiKeys` action byte := 1, the human `anyKeyFlag` := 1, and
// `aiJoinCount` counts one more (never past the last `aiJoinCodes` entry).
void addOneAIPlayer();

// START and SELECT both held: press escape, and in the menu ask the core to
// end (`exitRequested` := 1).
void apply_start_select_rule();

// Set by any press while the title counts down; stays set afterwards.
bool pad_latch();
void set_pad_latch();

}  // namespace blastra
