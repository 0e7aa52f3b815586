/*
 * Gives a player the effect of the bonus on its cell. The step works out the cell, reads its item
 * code and picks an effect by code; an effect that goes through clears the cell or leaves a
 * burning bonus there, each with its own sound. Results go to shared engine memory: bomb records,
 * flags, timers, the round clock or the bomb table.
 */
#include "pickup.h"

#include "bomb_table.h"
#include "engine_memory.h"
#include "slot_cell.h"
#include "sound_events.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint8_t kJumpBonusCode = 193;
constexpr uint8_t kBurningBonus = 194;
constexpr uint32_t kMostBombs = 16;
constexpr uint32_t kLongestFlame = 16;
constexpr uint16_t kDiseaseFrames = 800;
constexpr uint32_t kInvincibilityBonus = 750;
enum BombWord : uint32_t { stock = 0, flame = 1, remote = 4 };

struct Pickup {
  uint32_t player;
  uint32_t cell;

  void take() const {
    set(itemGrid, cell, 0);
    postSound(1, get(panTable, cell & 31), alternatingLevel(40));
  }
  void burn() const {
    set(itemGrid, cell, kBurningBonus);
    postSound(4, get(panTable, cell & 31), alternatingLevel(40));
  }
  uint32_t word(BombWord which) const { return get(bombRecord, player * kBombRecordWords + which); }
  void set_word(BombWord which, uint32_t value) const { set(bombRecord, player * kBombRecordWords + which, value); }

  // Takes the bonus, then burns it instead of raising `which` past `limit`.
  void raise(BombWord which, uint32_t limit) const {
    // Clearing comes first, so a bonus at the limit posts both sounds and ends up burning: with a
    // limit of 16, a stock of 15 becomes 16 and the next bonus burns.
    take();
    if (word(which) == limit) return burn();
    set_word(which, word(which) + 1);
  }
  // A bonus that can be owned once: burns when owned, else is taken.
  void own(Table<uint32_t, 8> flag) const {
    // Tested before the take, so an owned bonus posts the burn sound alone.
    if (get(flag, player) == 1) return burn();
    take();
    set(flag, player, 1);
  }
};

void clock_bonus(const Pickup& pickup) {
  pickup.take();
  // Bits 8 to 11 hold a digit that stops at 9: 0x0230 becomes 0x0330, while 0x0930 stays as it is
  // though the bonus is gone. With the low 12 bits at 0 the bonus burns.
  uint16_t clock = get(timeLeft);
  if ((clock & 0x0FFF) == 0) return pickup.burn();
  if (((clock >> 8) & 15) == 9) return;
  set(timeLeft, static_cast<uint16_t>(clock + 0x100));
  set(hurryTicks, 2);
}

void detonator(const Pickup& pickup) {
  pickup.take();
  for (uint32_t bomb = 0; bomb < kBombSlots; ++bomb) {
    if (peek<uint32_t>(bombAt(bomb) + bomb_info::timer) == 0) continue;
    poke<uint16_t>(bombAt(bomb) + bomb_info::remote, 0);
    poke<uint32_t>(bombAt(bomb) + bomb_info::timer, 1);
  }
}

bool near_centre(uint32_t player) {
  // An x of 20 gives (20 + 3) & 15 = 7, the lane centre. Playback demands exactly 7 on both axes;
  // otherwise 3 pixels either way will do.
  uint32_t across = (get(playerX, player) + 3u) & 15;
  uint32_t along = (get(playerY, player) + 14u) & 15;
  if (get(replayMode) == kReplayModePlaying) return across == 7 && along == 7;
  return across >= 4 && across <= 10 && along >= 4 && along <= 10;
}

void jump_bonus(const Pickup& pickup) {
  if (get(jumpBonus, pickup.player) == 1) return pickup.burn();
  // Off centre the bonus stays on the board, so a later frame can try again.
  if (!near_centre(pickup.player)) return;
  pickup.take();
  set(jumpRequest, pickup.player, 1);
  set(extraLives, pickup.player, get(extraLives, pickup.player) + 1);
  postSound(10, kCentrePan, 30);
}

}  // namespace

void pickupStep(uint32_t player) {
  if (get(jumpBonus, player) == 1 && get(jumpHeight, player) != 0) return;
  uint32_t cell = slotCell(player);
  if (cell >= kBoardLayerSize) return;
  Pickup pickup{player, cell};
  uint8_t code = get(itemGrid, cell);
  if (code == kJumpBonusCode) return jump_bonus(pickup);
  if (code < 54 || code > 163) return;
  // Ten codes share an effect: 54 to 63 give 1, 75 gives 21 / 10 + 1 = 3, and 154 to 163 give 11,
  // the detonator.
  switch ((code - 54) / 10 + 1) {
    case 1: return pickup.raise(stock, kMostBombs);
    case 2: return pickup.raise(flame, kLongestFlame);
    case 3:
      pickup.take();
      set(playerDisease, 2 * player, get(diseaseTable, get(frameNumber) & 15));
      set(playerDisease, 2 * player + 1, kDiseaseFrames);
      return;
    case 4:
      pickup.take();
      set(invincibilityTimer, player, get(invincibilityTimer, player) + kInvincibilityBonus);
      return;
    case 5:
      pickup.take();
      set(extraLives, player, get(extraLives, player) + 1);
      return;
    case 6:
      pickup.take();
      if (pickup.word(remote) == 1) return pickup.burn();
      pickup.set_word(remote, 1);
      return;
    case 7: return pickup.own(pushBonus);
    case 8: return pickup.own(rollersBonus);
    case 9: return clock_bonus(pickup);
    case 10: return pickup.own(triBombBonus);
    default: return detonator(pickup);
  }
}

}  // namespace blastra
