// The menu screen: entering the menu, its per-frame drawing and its escape
// step.
#pragma once

namespace blastra {

// Resets what the menu starts from: fade, teams, key tables, the eight slot
// texts, control codes and player count. Called by the cold start and when a
// game goes back to the menu (`gamePhase` `kPhaseBackToMenu`).
void enterMenu();

// Draws one menu frame into `screenBuffer`: while `titleCountdown` runs the
// title picture (a key from its 34th frame on skips to its last 17 frames),
// then the menu picture, the scroller and the eight slot boxes.
void drawMenuFrame();

// Escape and menu-entry delay, once per menu frame after the player screen:
// an escape in the menu has no effect, `menuInputDelay` counts down to 0.
void menuEscapeStep();

}  // namespace blastra
