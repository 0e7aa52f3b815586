// The pad buttons a computer player presses, as libretro joypad ids, and
// the position of its player inside its cell.
#pragma once

#include "accessors.h"
#include "engine_memory.h"
#include "libretro.h"

namespace blastra::bots {

inline constexpr int kButtonBomb = RETRO_DEVICE_ID_JOYPAD_B;
inline constexpr int kButtonUp = RETRO_DEVICE_ID_JOYPAD_UP;
inline constexpr int kButtonDown = RETRO_DEVICE_ID_JOYPAD_DOWN;
inline constexpr int kButtonLeft = RETRO_DEVICE_ID_JOYPAD_LEFT;
inline constexpr int kButtonRight = RETRO_DEVICE_ID_JOYPAD_RIGHT;
inline constexpr int kButtonRemote = RETRO_DEVICE_ID_JOYPAD_A;
inline constexpr int kButtonJump = RETRO_DEVICE_ID_JOYPAD_X;
// No direction: pressing it writes no key byte.
inline constexpr int kButtonNone = RETRO_DEVICE_ID_JOYPAD_L2;

// Pixels from the centre of the slot's cell, negative left of and above it.
inline int offsetFromCentreX(int p) { return ((get(layout::playerX, static_cast<uint64_t>(p)) + 3) & 15) - 7; }
inline int offsetFromCentreY(int p) { return ((get(layout::playerY, static_cast<uint64_t>(p)) + 14) & 15) - 7; }

}  // namespace blastra::bots
