// The 564-byte slot record of each arena: start positions, the players'
// bomb record and bonuses, the monsters' values and the item codes of burnt
// bricks and dead monsters.
#include <array>
#include <string>
#include <vector>

#include "engine_layout.h"
#include "image_parts.h"
#include "start_places.h"
#include "sprite_layout.h"

namespace blastra::image {
namespace {

using namespace layout;
using Eight = std::array<uint32_t, 8>;
using Sixteen = std::array<uint8_t, 16>;

// What differs between arenas, as build_record turns it into a slot record. The `player_` fields
// hold for every player of the arena, while the arrays of eight give each slot its own monster
// value. kArenas fills the fields by position, so a field moved here has to move in all eight rows
// there as well.
struct ArenaSlots {
  std::array<uint32_t, 5> player_bombs;
  uint32_t player_push;
  Sixteen brick_codes;
  Eight monster_lives, monster_speed;
  uint32_t monster_invincibility, monster_freeze;
  Eight monster_push, walk_shift;
  Sixteen monster_drops;
};

constexpr Eight all(uint32_t value) { return {value, value, value, value, value, value, value, value}; }

// Sixteen codes, one for each value that brickBonusSequence can hold: value 3 stands for code 74
// here. Arenas 2, 6 and 7 bring lists of their own.
constexpr Sixteen kBricks = {0, 54, 64, 74, 84, 94, 104, 114, 124, 134, 144, 0, 0, 193, 0, 0};
constexpr Sixteen kDrops = {94, 114, 94, 94, 124, 94, 94, 74, 144, 104, 0, 94, 84, 94, 114, 94};
// The five words have the order of the monsters' bomb record in build_record, where word 3 takes
// the arena's monster_speed.
constexpr std::array<uint32_t, 5> kPlayerBombs = {1, 1, 210, 3, 0};

// The row index is the arena number less one. Arena 3 stands out: it alone has its own player bomb
// words and nonzero monster_invincibility and monster_freeze.
const ArenaSlots kArenas[8] = {
    {kPlayerBombs, 0, kBricks,
     all(2), all(3), 0, 0, all(0), all(3), kDrops},
    {kPlayerBombs, 0,
     {0, 54, 64, 74, 84, 94, 104, 114, 124, 134, 144, 0, 0, 0, 0, 0}, all(0), all(3), 0, 0, all(0), all(3),
     {94, 114, 94, 94, 0, 94, 94, 74, 144, 104, 124, 94, 84, 94, 114, 94}},
    {{8, 8, 210, 3, 0}, 1, kBricks,
     all(1), all(3), 200, 250, all(1), all(3), kDrops},
    {kPlayerBombs, 0, kBricks,
     all(2), all(2), 0, 0, all(0), all(4), kDrops},
    {kPlayerBombs, 0, kBricks,
     {1, 1, 0, 1, 1, 2, 0, 2}, {3, 3, 2, 3, 3, 3, 3, 2}, 0, 0, {0, 0, 0, 0, 1, 0, 0, 0}, {3, 3, 3, 3, 3, 3, 3, 4},
     kDrops},
    {kPlayerBombs, 1,
     {0, 54, 64, 74, 84, 94, 104, 114, 124, 134, 144, 0, 0, 0, 104, 193}, all(1), all(3), 0, 0, all(0), all(3),
     {94, 94, 94, 94, 124, 94, 94, 74, 144, 94, 124, 94, 84, 94, 94, 94}},
    {kPlayerBombs, 0,
     {0, 54, 64, 74, 84, 94, 104, 114, 124, 0, 144, 154, 0, 0, 0, 0}, all(0), all(3), 0, 0, all(1), all(3), kDrops},
    {kPlayerBombs, 1, kBricks,
     all(2), {3, 3, 3, 2, 3, 2, 3, 2}, 0, 0, all(0), {3, 4, 3, 4, 3, 4, 3, 4}, kDrops},
};

// A slot record as raw bytes, written at explicit offsets so that its layout does not depend on
// how a struct would be padded. Numbers go in with their low byte first, cut to the width of the
// call. Offsets are not checked, so the caller has to keep them inside kSlotRecordSize.
class Record {
 public:
  void put8(uint32_t at, uint32_t value) { put(at, value, 1); }
  void put16(uint32_t at, uint32_t value) { put(at, value, 2); }
  void put32(uint32_t at, uint32_t value) { put(at, value, 4); }
  const uint8_t* data() const { return bytes_.data(); }

 private:
  void put(uint32_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  // The braces zero the record, so bytes that build_record doesn't write go into the image as 0.
  std::array<uint8_t, kSlotRecordSize> bytes_{};
};

// Sprite data of the slots that stay monsters: the arena's monster sheet
// and table (players get the player templates at round set-up).
void put_sprite_data(Record& record, uint32_t arena) {
  namespace sprites = sprite_layout;
  // Five arrays of eight follow one another in spriteData: 16-bit values at 0, 32-bit at 16,
  // 16-bit at 48 and 64, 32-bit at 80. Slot 3 writes at 6, 28, 54, 70 and 92.
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    // The first frame shown is that of direction 0, phase 0, the same cell as entry 0 of the
    // arena's monster table.
    record.put16(slot_record::spriteData + 2 * slot, sprites::monsterCellOffset(arena, sprites::monsterWalkCell(0, 0)));
    record.put32(slot_record::spriteData + 16 + 4 * slot, sprites::monsterSheet(arena));
    record.put16(slot_record::spriteData + 48 + 2 * slot, sprites::kMonsterRows);
    record.put16(slot_record::spriteData + 64 + 2 * slot, sprites::monsterWidth(arena));
    record.put32(slot_record::spriteData + 80 + 4 * slot, static_cast<uint32_t>(sprites::monsterAnchor(arena)));
    // Has to give the address at which the animation tables place this arena's monster table; both
    // number the tables from 0 and the arenas from 1.
    record.put32(slot_record::spriteSets + 4 * slot, sprites::monsterTables + (arena - 1) * sprites::kTableBytes);
  }
}

// Fills the monster values for all eight slots, whichever of them players will take, and then the
// players' values, which are stored once and carry no slot index. `number` counts from 1 and has
// to belong to the same arena as the values passed with it.
Record build_record(const ArenaSlots& arena, uint32_t number) {
  using namespace slot_record;
  Record record;
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    StartPlace place = start_place(static_cast<int>(number), slot);
    record.put16(startX + 2 * slot, place.x);
    record.put16(startY + 2 * slot, place.y);
    record.put32(slot_record::extraLives + 4 * slot, arena.monster_lives[slot]);
    const uint32_t monster_bombs[5] = {1, 1, 220, arena.monster_speed[slot], 0};
    // A bomb record is five words, 20 bytes: word 3 of slot 2 lies at 20 * 2 + 4 * 3 = 52.
    for (uint32_t word = 0; word < 5; ++word) record.put32(slot_record::slotBombRecords + 20 * slot + 4 * word, monster_bombs[word]);
    record.put32(invincibility + 4 * slot, arena.monster_invincibility);
    record.put32(freeze + 4 * slot, arena.monster_freeze);
    record.put32(push + 4 * slot, arena.monster_push[slot]);
    record.put32(walkShift + 4 * slot, arena.walk_shift[slot]);
  }
  put_sprite_data(record, number);
  for (uint32_t word = 0; word < 5; ++word) record.put32(slot_record::defaultBombRecord + 4 * word, arena.player_bombs[word]);
  record.put32(playersInvincibility, 0);
  record.put32(playersFreeze, 0);
  record.put32(playersPush, arena.player_push);
  record.put32(playersRollers, 0);
  for (uint32_t i = 0; i < 16; ++i) {
    // Two tables of 16 codes lie back to back: brick code 5 is byte 5, monster drop 5 is byte 21.
    record.put8(slot_record::brickBonusTable + i, arena.brick_codes[i]);
    record.put8(slot_record::brickBonusTable + 16 + i, arena.monster_drops[i]);
  }
  return record;
}

}  // namespace

// Lays the eight records end to end from `start` and points boardSlotData at them. With 564 bytes
// a record, arena 3 begins at start + 1128.
void place_slot_records(ImageWriter& image, uint32_t start) {
  std::vector<uint32_t> offsets;
  for (uint32_t arena = 0; arena < 8; ++arena) {
    uint32_t at = start + arena * kSlotRecordSize;
    Record record = build_record(kArenas[arena], arena + 1);
    image.place("slot record " + std::to_string(arena + 1), at, record.data(), kSlotRecordSize);
    offsets.push_back(at);
  }
  image.place_u32("boardSlotData", boardSlotData.offset, offsets);
}

}  // namespace blastra::image
