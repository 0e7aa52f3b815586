/*
 * Turns a frame number into the buttons held in it. Up to just after START the answer follows a
 * fixed timetable moved by the seed; later it is nothing or a random press held for some frames.
 * Random presses change state with each call, so buttons must be called once per frame, in order.
 */
#include "pad_player.h"

#include <array>

#include "libretro.h"

namespace blastra::bots {
namespace {

constexpr uint16_t bit(unsigned id) { return static_cast<uint16_t>(1u << id); }

constexpr uint64_t kLeaveTitle = 60;
constexpr uint64_t kJoin = 100;
constexpr uint64_t kFirstSelect = 140;
constexpr uint64_t kSelectSpacing = 12;
constexpr uint64_t kStartDelay = 40;
// Must stay below kSelectSpacing, so that SELECT is released between two presses and each counts
// as a new one.
constexpr uint64_t kPressFrames = 2;

// What a random pad may hold: the game's buttons only (SELECT and START
// would add players or leave the game).
constexpr std::array<uint16_t, 12> kRandomPresses = {
    0,
    bit(RETRO_DEVICE_ID_JOYPAD_UP),
    bit(RETRO_DEVICE_ID_JOYPAD_DOWN),
    bit(RETRO_DEVICE_ID_JOYPAD_LEFT),
    bit(RETRO_DEVICE_ID_JOYPAD_RIGHT),
    bit(RETRO_DEVICE_ID_JOYPAD_B),
    bit(RETRO_DEVICE_ID_JOYPAD_A),
    bit(RETRO_DEVICE_ID_JOYPAD_X),
    bit(RETRO_DEVICE_ID_JOYPAD_UP) | bit(RETRO_DEVICE_ID_JOYPAD_B),
    bit(RETRO_DEVICE_ID_JOYPAD_DOWN) | bit(RETRO_DEVICE_ID_JOYPAD_B),
    bit(RETRO_DEVICE_ID_JOYPAD_LEFT) | bit(RETRO_DEVICE_ID_JOYPAD_X),
    bit(RETRO_DEVICE_ID_JOYPAD_RIGHT) | bit(RETRO_DEVICE_ID_JOYPAD_A),
};

bool pressedAt(uint64_t frame, uint64_t at) { return frame >= at && frame < at + kPressFrames; }

}  // namespace

const char* padKindName(PadKind kind) {
  switch (kind) {
    case PadKind::none: return "none";
    case PadKind::idle: return "idle";
    case PadKind::random: return "random";
  }
  return "?";
}

// Seed 21 and 3 computer players give shift 21 % 16 = 5 and start 140 + 5 + 36 + 40 = 221. start_
// uses shift_, which therefore has to be declared before it.
PadPlayer::PadPlayer(const MatchSetup& setup)
    : setup_(setup),
      shift_(setup.seed % 16),
      start_(kFirstSelect + shift_ + kSelectSpacing * static_cast<uint64_t>(setup.computerPlayers) + kStartDelay),
      generator_(setup.seed) {}

uint16_t PadPlayer::joining(uint64_t frame) const {
  if (pressedAt(frame, kLeaveTitle + shift_)) return bit(RETRO_DEVICE_ID_JOYPAD_A);
  if (setup_.pad != PadKind::none && pressedAt(frame, kJoin + shift_)) return bit(RETRO_DEVICE_ID_JOYPAD_B);
  for (int k = 0; k < setup_.computerPlayers; ++k) {
    if (pressedAt(frame, kFirstSelect + shift_ + kSelectSpacing * static_cast<uint64_t>(k)))
      return bit(RETRO_DEVICE_ID_JOYPAD_SELECT);
  }
  if (pressedAt(frame, start_)) return bit(RETRO_DEVICE_ID_JOYPAD_START);
  return 0;
}

uint16_t PadPlayer::randomPress() {
  if (holdFrames_ == 0) {
    held_ = kRandomPresses[generator_() % kRandomPresses.size()];
    // Gives holds of 4 to 31 frames. Plain remainders of mt19937 repeat on every standard library,
    // unlike the standard distributions.
    holdFrames_ = 4 + generator_() % 28;
  }
  --holdFrames_;
  return held_;
}

uint16_t PadPlayer::buttons(uint64_t frame, bool roundRunning) {
  // With start 221, START is held in frames 221 and 222, and 223 is still a released frame.
  if (frame <= start_ + kPressFrames) return joining(frame);
  if (setup_.pad == PadKind::random && roundRunning) return randomPress();
  return 0;
}

}  // namespace blastra::bots
