// Which variant of the text functions this test program is linked with.
#pragma once

#if GAME_SUPPORT_LEGACY
inline constexpr bool kLegacyVariant = true;
#else
inline constexpr bool kLegacyVariant = false;
#endif
