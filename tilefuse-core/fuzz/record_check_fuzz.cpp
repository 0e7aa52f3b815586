// The game record comes from outside (save file, save memory, save state):
// after a repair it must be sound, and a few frames of rules and drawing over
// it must stay inside the board, the tables and the picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game_record_check.h"
#include "game_render.h"
#include "game_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool initialised = game_init();
  if (!initialised) return 0;
  game_record record{};
  std::memcpy(&record, data, size < sizeof(record) ? size : sizeof(record));
  const game_record raw = record;
  const bool sound = game_record_is_sound(&record);
  game_record_repair(&record);
  if (!game_record_is_sound(&record) || game_record_repair(&record) != 0) std::abort();
  // A sound record keeps its meaning: only animation values may change.
  if (sound && (record.state != raw.state || record.score != raw.score || record.best_score != raw.best_score))
    std::abort();
  std::memcpy(game_data(), &record, sizeof(record));
  for (size_t frame = sizeof(record); frame < size && frame < sizeof(record) + 12; ++frame) {
    const int32_t keys[KEY_COUNT] = {data[frame] & 1, data[frame] & 2,  data[frame] & 4,
                                     data[frame] & 8, data[frame] & 16, data[frame] & 32};
    game_update(keys, (data[frame] >> 6) / 30.0f);
    game_render(nullptr, nullptr);
  }
  game_render(nullptr, nullptr);
  return 0;
}
