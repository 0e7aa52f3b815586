// The figures of the screens between rounds: the medal table of the
// round-won screen and the winners of the match-won screen.
#pragma once

namespace blastra {

// Draws the medal table into `screenBuffer`: the background of the team
// mode, each slot's name and up to five medals, animated; the newest medal
// of the round's winner (and of its team in Skynet mode) blinks.
void drawMedalTable();

// Draws the credited team's figures side by side over the match-won
// picture, animated through the winner's four frames.
void drawWinners();

}  // namespace blastra
