// A living player's action keys: bombs, lines of bombs and the remote.
#include "bomb_actions.h"

#include "bomb_table.h"
#include "engine_memory.h"
#include "jumps.h"
#include "slot_cell.h"
#include "sound_events.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kNoWinnerPending = 100;
constexpr uint16_t kDiarrhoea = 3;
constexpr uint16_t kConstipation = 5;
constexpr uint16_t kSmallFlame = 6;
enum BombWord : uint32_t { stock = 0, flame = 1, fuse = 2, remote = 4 };
enum Action : uint32_t { bombKey = 0, remoteKey = 1 };

uint32_t word(uint32_t player, BombWord which) { return get(bombRecord, player * kBombRecordWords + which); }
void set_word(uint32_t player, BombWord which, uint32_t value) { set(bombRecord, player * kBombRecordWords + which, value); }
uint16_t disease(uint32_t player) { return get(playerDisease, 2 * player); }
// The signed 64-bit cell lets a step off the top of the board arrive as a negative number and fail
// here before either grid is read.
bool free_cell(int64_t cell) { return cell >= 0 && cell < kBoardLayerSize && get(itemGrid, cell) == 0 && get(blockGrid, cell) == 0; }

// Takes the first slot whose timer is 0; with none, it returns before stock, sound or board
// change. Callers must have checked that the cell is free and the stock is not 0, since the stock
// is lowered without a test.
void place_bomb(uint32_t player, uint32_t cell) {
  uint32_t slot = kBombSlots;
  for (uint32_t candidate = 0; candidate < kBombSlots && slot == kBombSlots; ++candidate) {
    if (peek<uint32_t>(bombAt(candidate) + bomb_info::timer) == 0) slot = candidate;
  }
  if (slot == kBombSlots) return;
  // The stock picks the first animation code: 5 bombs give 1 + (5 & 3) = 2 and the next bomb gives
  // 1, so neighbours in a line do not pulse in step.
  uint32_t bombs = word(player, stock);
  set(itemGrid, cell, static_cast<uint8_t>(1 + (bombs & 3)));
  postSound(11, get(panTable, cell & 31), alternatingLevel(34));
  set_word(player, stock, bombs - 1);
  uint32_t at = bombAt(slot);
  fill_bytes(at, 0, kBombInfoSize);
  poke<uint32_t>(at + bomb_info::timer, word(player, fuse));
  poke<uint16_t>(at + bomb_info::flame, static_cast<uint16_t>(disease(player) == kSmallFlame ? 1 : word(player, flame)));
  poke<uint16_t>(at + bomb_info::remote, static_cast<uint16_t>(word(player, remote)));
  poke<uint32_t>(at + bomb_info::cell, cell);
  // The owner is the offset of the player's bomb record, whose first word is the stock, so an
  // explosion can give the bomb back through it.
  poke<uint32_t>(at + bomb_info::owner, get(bombRecordOffset, player));
  set(slideOffsetX, cell, 0);
  set(slideOffsetY, cell, 0);
  set(bombCount, get(bombCount) + 1);
  set(bombTapCounter, player, 0);
}

// A line of bombs in the facing direction, up to the first obstacle.
void drop_line(uint32_t player) {
  static constexpr int32_t kSteps[] = {32, 1, -1, -32};
  int64_t cell = slotCell(player);
  int32_t step = kSteps[(get(inputDir, player) & 0x7F) / 8 % 4];
  while (word(player, stock) != 0) {
    cell += step;
    if (!free_cell(cell)) return;
    set(triBombSoundFlag, 1);
    place_bomb(player, static_cast<uint32_t>(cell));
  }
}

void drop(uint32_t player) {
  if (word(player, stock) == 0) return;
  uint32_t cell = slotCell(player);
  if (free_cell(cell)) return place_bomb(player, cell);
  if (get(triBombBonus, player) == 0) return;
  uint32_t taps = get(bombTapCounter, player);
  // `actionStep` raises the counter each frame and `place_bomb` zeroes it. A key held after a drop
  // is seen at 1 and reset each time, so the key has to be let go for the count to reach 3.
  if (taps < 3) {
    set(bombTapCounter, player, 0);
  } else if (taps <= 20) {
    drop_line(player);
  }
}

void remote_detonation(uint32_t player) {
  if (word(player, remote) != 1 || get(inputAction, 4 * player + remoteKey) != 1) return;
  uint32_t owner = get(bombRecordOffset, player);
  for (uint32_t slot = 0; slot < kBombSlots; ++slot) {
    uint32_t at = bombAt(slot);
    if (peek<uint32_t>(at + bomb_info::owner) != owner || peek<uint16_t>(at + bomb_info::remote) == 0) continue;
    // With the hold gone and a fuse of 1, the next `bombUpdate` counts the bomb down to 0 and
    // explodes it.
    poke<uint16_t>(at + bomb_info::remote, 0);
    poke<uint32_t>(at + bomb_info::timer, 1);
  }
}

}  // namespace

void actionStep(uint32_t player) {
  uint32_t freeze = get(bombsForbidden);
  if (freeze != 0) {
    set(bombsForbidden, freeze - 1);
  } else if (get(roundTimer) >= kNoWinnerPending) {
    if (disease(player) == kDiarrhoea) {
      drop(player);
    } else {
      set(bombTapCounter, player, get(bombTapCounter, player) + 1);
      if (disease(player) != kConstipation && get(inputAction, 4 * player + bombKey) == 1) drop(player);
    }
  }
  // `drop_line` raises the flag for each bomb, but the line gets one sound, posted here.
  if (get(triBombSoundFlag) == 1) {
    postSound(9, get(panTable, slotCell(player) & 31), alternatingLevel(34));
    set(triBombSoundFlag, 0);
  }
  jumpStart(player);
  // Comes after the drop, so a remote-controlled bomb laid in this frame can be set off at once.
  // Like the jump start, it also runs while bombs are forbidden.
  remote_detonation(player);
}

}  // namespace blastra
