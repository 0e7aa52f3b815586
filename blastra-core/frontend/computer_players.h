// The eight computer players of the core, one per player slot, and the
// frame step that drives them.
#pragma once

#include "bot_tree.h"

namespace blastra {

// Creates the computer players of slots 0..7 (replacing any there were).
void computer_players_create();

// Releases them; computer_player answers null afterwards.
void computer_players_release();

// The computer player of `slot` (0..7), or null when none exist.
BotTree* computer_player(int slot);

// The computer-player step of every frame: in a running game the players of
// computer-controlled living slots analyse the board and decide; outside
// games each computer-controlled slot presses its action key on three frames
// of four (so it joins the next game and leaves the result screens) and its
// player is reset.
void blastra_tick_ai();

}  // namespace blastra
