// Match flow: starting a game and the per-frame game step that dispatches on
// `gamePhase` (running round, draw, round won, match won).
#pragma once

namespace blastra {

// Runs once when the menu starts a game, before the first round set-up.
// Filled by the later match-flow work; does nothing until then.
void gameStart();

// Runs once per frame of the game loop. Filled by the later match-flow work
// (with the running-round step and the drawing pass); until then a game
// frame changes nothing, and the game loop's own escape test still leads
// back to the menu.
void gameFrame();

}  // namespace blastra
