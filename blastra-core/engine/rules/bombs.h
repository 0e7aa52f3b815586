// Bombs and flames of a running round.
#pragma once

namespace blastra {

// Once per running frame, for every bomb in table order: its slide (two
// pixels a frame, bouncing off bumpers, stopping at obstacles), its fuse
// (held while remote-controlled, cut short under a falling wall), and its
// explosion: a flame on its cell and four arms of its reach that burn
// bricks, set off other bombs and burn bonuses. A bomb crushed by a falling
// wall vanishes without flames. The owner's stock gets the bomb back.
void bombUpdate();

}  // namespace blastra
