// The five core options: declared to the front end, read when a game is
// loaded and whenever the front end reports a change, and kept here for the
// frame loop (team mode, level choice), the geometry (aspect) and the sound
// (volumes).
#pragma once

#include "libretro.h"

namespace blastra {

inline constexpr int kLevelNormal = -1;
inline constexpr int kLevelRandom = -2;
inline constexpr int kAspectUnread = -1;

struct CoreOptionValues {
  int teamMode = 0;              // pushed into `teamModeSetting` in the menu
  int levelChoice = kLevelNormal;  // 0..7 a fixed level, or Normal, Random
  int aspectCode = kAspectUnread;  // 0 Native, 1 4:3, 2 16:9
  float musicVolume = 1.0f;      // 0.0..1.0
  int sfxVolume = 50;            // percent
};

// The option records for environment call 16, ending with a null key.
// Static storage, valid for the life of the loaded core.
const retro_variable* core_option_declarations();

// The values in force (the defaults before the first read).
const CoreOptionValues& core_option_values();

// Asks the front end for every option in declaration order; a key it does
// not answer keeps its value. A new aspect code sends the new geometry.
void check_variables();

// 1.6 for Native (and any unknown code), 4/3, 16/9.
float aspect_ratio_for(int aspectCode);

// The base and maximum size 320 x 200 with the aspect ratio of the code.
retro_game_geometry core_geometry(int aspectCode);

// Meanings of option texts, one function an option.
int team_mode_from_text(const char* text);
int level_choice_from_text(const char* text);
int aspect_code_from_text(const char* text);
// A decimal integer with at least one digit and no range error, else false.
bool volume_from_text(const char* text, int* value);

}  // namespace blastra
