#include "diseases.h"

#include "engine_memory.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint16_t kDiseaseFrames = 800;

uint16_t kind(uint32_t slot) { return get(playerDisease, 2 * slot); }
uint16_t time_left(uint32_t slot) { return get(playerDisease, 2 * slot + 1); }

void tick() {
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    uint16_t time = time_left(slot);
    if (time != 0) {
      set(playerDisease, 2 * slot + 1, time - 1);
    } else {
      set(playerDisease, 2 * slot, 0);
    }
  }
}

bool hopping_or_jumping(uint32_t slot) {
  uint32_t state = get(jumpState, slot);
  return state == 1 || state == 2;
}

// Every sick living slot passes its disease to the healthy living slots on
// its cell; one infected earlier in the pass passes it on in its own turn.
void contagion() {
  for (uint32_t source = 0; source < kSlotCount; ++source) {
    if (get(playerState, source) != kAlive || kind(source) == 0) continue;
    for (uint32_t target = 0; target < kSlotCount; ++target) {
      if (get(playerCell, target) != get(playerCell, source) || get(playerState, target) != kAlive) continue;
      if (kind(target) != 0 || hopping_or_jumping(target)) continue;
      set(playerDisease, 2 * target, kind(source));
      set(playerDisease, 2 * target + 1, kDiseaseFrames);
    }
  }
}

}  // namespace

void diseaseStep() {
  tick();
  contagion();
}

bool showsSickLook(uint32_t slot) { return kind(slot) != 0 && get(blinkTable, time_left(slot) & 0x3FF) == 0; }

}  // namespace blastra
