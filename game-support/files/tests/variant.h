// Which variant of the file functions this test program is linked with.
#pragma once

#if GAME_SUPPORT_LEGACY
inline constexpr bool kLegacyVariant = true;
#else
inline constexpr bool kLegacyVariant = false;
#endif

template <typename T>
T ForVariant(T current, T legacy) {
  return kLegacyVariant ? legacy : current;
}
