// What hurts a player: the falling wall of the apocalypse, flames and
// monsters; what a hit costs (the jump bonus, an extra life, the life).
#pragma once

#include <cstdint>

namespace blastra {

// Falling wall and flame on the living player's cell, after its movement
// and action keys.
void hazardStep(uint32_t player);

// Every living monster on the player's cell hits it like a flame, unless it
// is invincible. Only while the round has monsters.
void monsterContactStep(uint32_t player);

// The slot's remote control is lost and its held bombs run on their fuses;
// an extra life is spent (100 frames of invincibility, push, rollers and
// tri-bomb lost) or, without one, the slot dies.
void loseLife(uint32_t slot);

// The slot's remote control is lost, its held bombs released, the death
// sound posted and the dying animation started.
void die(uint32_t slot);

// A dying slot steps through its dying frames every eighth frame until it
// is dead (state 16).
void dyingFrames(uint32_t slot);

// Every bomb of the slot that a remote control holds runs on its fuse.
void releaseRemoteBombs(uint32_t slot);

}  // namespace blastra
