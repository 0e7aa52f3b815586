// The bomber core's 21 sound effects: their ids (the engine's sound-event
// ids 0..15 and the front end's own 16..20) and their lengths in stereo
// frames of signed 16-bit PCM at 48000 Hz. The sound builder makes blocks of
// exactly these lengths and the core plays them by these lengths.
#pragma once

#include <cstdint>

namespace blastra {

enum EffectId : uint32_t {
  kEffectSlidingBombStops = 0,
  kEffectBonusTaken = 1,
  kEffectExplosion = 2,
  kEffectBounce = 3,
  kEffectBonusBurns = 4,
  kEffectCursor = 5,
  kEffectClockTick = 6,
  kEffectPlayerDies = 7,
  kEffectMonsterDies = 8,
  kEffectTriBombLine = 9,
  kEffectJump = 10,
  kEffectBombDropped = 11,
  kEffectJumpBonusLost = 12,
  kEffectBombPushed = 13,
  kEffectStartRefused = 14,
  kEffectStartAccepted = 15,
  kEffectDrawGame = 16,
  kEffectRoundWon = 17,
  kEffectApocalypseSoon = 18,
  kEffectGamePaused = 19,
  kEffectDisease = 20,
};

inline constexpr uint32_t kEffectCount = 21;
inline constexpr uint32_t kEffectRate = 48000;

inline constexpr uint32_t kEffectLengths[kEffectCount] = {
    3108,  38135, 43885, 53356, 103118, 11554, 37686, 18447, 18482, 24368, 64330,
    5884,  103118, 5042, 9746,  8265,   53204, 96539, 51898, 47909, 11585,
};

}  // namespace blastra
