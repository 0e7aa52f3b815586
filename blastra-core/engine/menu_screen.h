// The menu screen: entering the menu, its per-frame drawing and its escape
// step.
#pragma once

namespace blastra {

// Resets what the menu starts from: fade, teams, key tables, the eight slot
// texts, control codes and player count. Called by the cold start and when a
// game goes back to the menu (`gamePhase` 77).
void enterMenu();

// Draws one menu frame (title picture, menu picture, scroller, slot boxes)
// into `screenBuffer`. Filled by the later menu-screen work; until then it
// draws nothing and the title countdown does not run.
void drawMenuFrame();

// Escape and menu-entry delay, once per menu frame after the player screen:
// an escape in the menu has no effect, `menuInputDelay` counts down to 0.
void menuEscapeStep();

}  // namespace blastra
