// Match flow: starting a game and the per-frame game step that dispatches on
// `gamePhase` (`kPhaseRunning`, `kPhaseDraw`, `kPhaseRoundWon`,
// `kPhaseMatchWon`).
#pragma once

namespace blastra {

// Runs once when the menu starts a game, before the first round set-up:
// pause state, the player and monster slot counts, victories cleared.
void gameStart();

// Runs once per frame of the game loop: the running round (with a demo's
// keys), or the draw, round-won or match-won screen with its countdown and
// its skip by any key; a round won by the fifth victory goes on to the
// match-won screen in the same frame.
void gameFrame();

}  // namespace blastra
