/*
 * Turns the front end's option texts into numbers and keeps them for the rest of the core.
 * check_variables asks for one key after another, has each text parsed by the function for that
 * option and stores the result in `values`, which other code reads through core_option_values. The
 * aspect takes a detour through apply_aspect, because the front end must be told of a new
 * geometry.
 */
#include "core_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "front_end_callbacks.h"

namespace blastra {
namespace {

constexpr const char* kTeamModeKey = "blastra-teammode";
constexpr const char* kLevelKey = "blastra-levelselect";
constexpr const char* kAspectKey = "blastra-aspect";
constexpr const char* kMusicVolumeKey = "blastra-musicvolume";
constexpr const char* kSfxVolumeKey = "blastra-sfxvolume";

// In libretro's format the description ends at the semicolon and the first choice is the default.
// That is why the volume lists begin at 100 and 50, the same as the starting values in
// CoreOptionValues, and wrap round to the smaller numbers.
const retro_variable kDeclarations[] = {
    {kTeamModeKey, "Team mode; Selfie|Color|Sex|Skynet"},
    {kLevelKey, "Level select; Normal|Candy|Penguins|Pink|Jungle|Board|Soccer|Sky|Aliens|Random"},
    {kAspectKey, "Aspect ratio; Native|4:3|16:9"},
    {kMusicVolumeKey,
     "Music volume; 100|0|5|10|15|20|25|30|35|40|45|50|55|60|65|70|75|80|85|90|95"},
    {kSfxVolumeKey, "Sfx volume; 50|55|60|65|70|75|80|85|90|95|100|0|5|10|15|20|25|30|35|40|45"},
    {nullptr, nullptr},
};

CoreOptionValues values;

struct Named {
  const char* text;
  int value;
};

// Matches the whole text, case included: "color" is not "Color" and gives `otherwise`.
int lookup(const char* text, const Named* table, size_t count, int otherwise) {
  for (size_t i = 0; i < count; ++i) {
    if (std::strcmp(text, table[i].text) == 0) return table[i].value;
  }
  return otherwise;
}

// Null stands for both a refused call and a key without a value, so callers need a single test.
const char* ask(const char* key) {
  retro_variable variable{key, nullptr};
  if (!environment_call(RETRO_ENVIRONMENT_GET_VARIABLE, &variable)) return nullptr;
  return variable.value;
}

void apply_aspect(int code) {
  // The code starts as kAspectUnread, which no option text gives, so the first answer sends the
  // geometry even when it is Native. Later reads send it only on a change.
  if (code == values.aspectCode) return;
  values.aspectCode = code;
  retro_game_geometry geometry = core_geometry(code);
  environment_call(RETRO_ENVIRONMENT_SET_GEOMETRY, &geometry);
}

}  // namespace

const retro_variable* core_option_declarations() { return kDeclarations; }

const CoreOptionValues& core_option_values() { return values; }

int team_mode_from_text(const char* text) {
  // "Selfie" needs no entry: like any text not listed, it gives 0. "Normal" and "Native" rely on
  // the fallback of their tables in the same way.
  static const Named kModes[] = {{"Color", 1}, {"Sex", 2}, {"Skynet", 4}};
  return lookup(text, kModes, std::size(kModes), 0);
}

int level_choice_from_text(const char* text) {
  static const Named kLevels[] = {{"Candy", 0}, {"Penguins", 1}, {"Pink", 2},   {"Jungle", 3},
                                  {"Board", 4}, {"Soccer", 5},   {"Sky", 6},    {"Aliens", 7},
                                  {"Random", kLevelRandom}};
  return lookup(text, kLevels, std::size(kLevels), kLevelNormal);
}

int aspect_code_from_text(const char* text) {
  static const Named kAspects[] = {{"4:3", 1}, {"16:9", 2}};
  return lookup(text, kAspects, std::size(kAspects), 0);
}

bool volume_from_text(const char* text, int* value) {
  char* end = nullptr;
  // strtol leaves errno alone on success, so an ERANGE left from earlier would otherwise reject a
  // good number.
  errno = 0;
  long number = std::strtol(text, &end, 10);
  // `end == text` means no digits were found. The INT32 limits matter where long has 64 bits:
  // 3000000000 parses there without ERANGE but does not fit the int. Text after the digits is
  // ignored, so "80%" gives 80.
  if (end == text || errno == ERANGE || number < INT32_MIN || number > INT32_MAX) return false;
  *value = static_cast<int>(number);
  return true;
}

float aspect_ratio_for(int aspectCode) {
  switch (aspectCode) {
    case 1: return 4.0f / 3.0f;
    case 2: return 16.0f / 9.0f;
    // 320 / 200 = 1.6, which shows the picture with square pixels.
    default: return 1.6f;
  }
}

retro_game_geometry core_geometry(int aspectCode) {
  return retro_game_geometry{320, 200, 320, 200, aspect_ratio_for(aspectCode)};
}

void check_variables() {
  if (const char* text = ask(kTeamModeKey)) values.teamMode = team_mode_from_text(text);
  if (const char* text = ask(kLevelKey)) values.levelChoice = level_choice_from_text(text);
  if (const char* text = ask(kAspectKey)) apply_aspect(aspect_code_from_text(text));
  int volume = 0;
  // The music volume is kept as a fraction and the effect volume as a percentage: "60" becomes 0.6
  // here and 60 below. Text that does not parse leaves the old volume in force.
  if (const char* text = ask(kMusicVolumeKey); text != nullptr && volume_from_text(text, &volume))
    values.musicVolume = static_cast<float>(volume) / 100.0f;
  if (const char* text = ask(kSfxVolumeKey); text != nullptr && volume_from_text(text, &volume))
    values.sfxVolume = volume;
}

}  // namespace blastra
