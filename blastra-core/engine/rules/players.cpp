/*
 * Runs the players' frame steps and the invincibility countdown, both on slot state kept in engine
 * memory.
 */
#include "players.h"

#include "bomb_actions.h"
#include "engine_memory.h"
#include "hazards.h"
#include "jumps.h"
#include "movement.h"
#include "pickup.h"
#include "player_slots.h"

namespace blastra {

using namespace layout;

namespace {

bool alive(uint32_t slot) { return get(playerState, slot) == kAlive; }

}  // namespace

void invincibilityStep() {
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    // The blink index is the low ten bits of the lowered timer: 1025 becomes 1024 and reads entry
    // 0.
    uint32_t timer = get(invincibilityTimer, slot);
    if (timer == 0) {
      set(blinkHidden, slot, 0);
      continue;
    }
    set(invincibilityTimer, slot, --timer);
    set(blinkHidden, slot, get(blinkTable, timer & 0x3FF));
  }
}

void playerLoop() {
  uint32_t players = playerSlotCount();
  for (uint32_t player = 0; player < players; ++player) {
    jumpSteps(player);
    dyingFrames(player);
    moveSlot(player);
    if (alive(player)) actionStep(player);
    // The state is read again after the actions, so a slot no longer alive skips the hazard,
    // pickup and contact steps.
    if (!alive(player)) continue;
    hazardStep(player);
    pickupStep(player);
    monsterContactStep(player);
  }
}

}  // namespace blastra
