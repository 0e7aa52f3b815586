// The sprite records the drawing pass draws players and monsters from: one
// 9-byte record a slot in `playerSprites`, rebuilt every running frame.
#pragma once

namespace blastra {

// Fills the eight records from the slots' positions, sprites, jumps and
// blinking (also while the round is paused).
void spriteRecordStep();

}  // namespace blastra
