// How players, riders and monsters are drawn: the animation tables, the
// sheets they point into, and where a jumping slot's shadow goes. The engine's
// sprite choice reads the tables and the image builder writes them and the
// frames; both follow this one description.
//
// Animation table: 25 16-bit entries (50 bytes), each a sheet offset that is
// added to a sprite base (the slot's 0x17D04 word on the ground, its
// `jumpSpriteBase` or `sickJumpSpriteBase` word on the mount). The sprite
// choice writes the chosen entry to `playerSprite`.
//   bytes 0..31   walk cycle: direction code d (0 down, 8 right, 16 left,
//                 24 up) is the byte offset of a group of four phases; the
//                 entry at byte d + 2 * phase. Phase 0 is the standing frame.
//   bytes 32..48  dying: the entry at byte 32 + `playerState` (0, 2, .., 14
//                 the eight dying frames, 16 dead). The dead entry is 666,
//                 which draws nothing.
//
// Which table a slot shows:
//   - ground: `playerSpriteSet` (players: the templates at 0x1588E, which
//     point at the eight player tables; monsters: their arena's table from
//     the slot record);
//   - a sick player (a disease and `blinkTable`[time & 0x3FF] 0): its
//     `sickSpriteSet` table, the same frames in sick colours;
//   - a slot owning the jump bonus: one of its five `jumpSpriteSets` by the
//     jump's state and counter (riding, crouched, in the air, taking off or
//     landing, thrown off). The five tables are the same for every slot
//     because every rider sheet has the same layout; its sick blink comes
//     from `sickJumpSpriteBase`, the sick copy of the rider sheet.
// The image sets `jumpSpriteBase`, `sickJumpSpriteBase` and `jumpSpriteSets`
// in the save block's initial values and nothing in the engine writes them.
#pragma once

#include <cstdint>

#include "engine_layout.h"
#include "heap_layout.h"

namespace blastra::sprite_layout {

inline constexpr uint32_t kTableBytes = 50;
inline constexpr uint16_t kNoSprite = 666;
inline constexpr uint32_t kDyingEntries = 32;  // byte offset of the dying frames
inline constexpr uint32_t kPhases = 4;

// Byte offset in a table of the frame of direction code `direction` in walk
// phase `phase`, and of the frame of a slot in state `state`.
constexpr uint32_t walkEntry(uint32_t direction, uint32_t phase) { return direction + 2 * phase; }
constexpr uint32_t dyingEntry(uint32_t state) { return kDyingEntries + state; }

// Tables in the data segment. The eight player tables lie where the player
// templates point (86024 + 50k); the others follow in free room.
inline constexpr uint32_t playerTables = 86024;
inline constexpr uint32_t sickTables = 0x13E90;                       // 8, slot order
inline constexpr uint32_t riderTables = sickTables + 8 * kTableBytes;  // 5, jump phase order
inline constexpr uint32_t monsterTables = riderTables + 5 * kTableBytes;  // 8, arena order
inline constexpr uint32_t kTablesEnd = monsterTables + 8 * kTableBytes;
static_assert(kTablesEnd <= layout::arena8CornerFrames.offset);

// The five jump phases, in the order of `jumpSpriteSets` (0x18CAA + 32k).
enum JumpPhase : uint32_t { riding = 0, crouched = 1, inTheAir = 2, launching = 3, thrownOff = 4 };

// Player sheets (`playerSheetEven` for even slots, `playerSheetOdd` for odd
// ones): four looks each, slot s showing look s / 2 of its sheet. Frames are
// 23 pixels wide and 23 rows tall on the even sheet, 25 on the odd one (the
// odd looks are drawn 3 rows higher, anchor -960), in a grid of 13 columns
// by 8 rows. Look L owns cells 24L .. 24L + 23: walking frames at
// 24L + 3d + pose (d 0 down, 1 right, 2 left, 3 up; pose 0 standing, 1 and 2
// the two steps, shown in phases 1 and 3), the sick copies 12 cells further.
// Cells 96..103 hold the eight dying frames, which the four looks share.
inline constexpr uint32_t kPlayerWidth = 23;
inline constexpr uint32_t kEvenPlayerRows = 23;
inline constexpr uint32_t kOddPlayerRows = 25;
inline constexpr uint32_t kPlayerColumns = 13;
inline constexpr uint32_t kLookCells = 24;
inline constexpr uint32_t kSickCells = 12;
inline constexpr uint32_t kDyingCell = 96;
inline constexpr uint32_t kDyingFrames = 8;
inline constexpr uint32_t kPoses = 3;
// The pose shown in each walk phase: standing, step, standing, other step.
inline constexpr uint32_t kPhasePose[kPhases] = {0, 1, 0, 2};

constexpr uint32_t playerRows(uint32_t slot) { return slot % 2 == 0 ? kEvenPlayerRows : kOddPlayerRows; }
constexpr uint32_t playerCellOffset(uint32_t slot, uint32_t cell) {
  return (cell / kPlayerColumns) * playerRows(slot) * heap_layout::kRowPitch + (cell % kPlayerColumns) * kPlayerWidth;
}

// Rider sheets: one per look, 32 x 37 frames, ten to a row: riding frames
// at 3d + pose, then four frames each (by direction) crouched, in the air,
// launching and thrown off. The sick copy lies `kSickRiderOffset` further.
inline constexpr uint32_t kRiderWidth = 32;
inline constexpr uint32_t kRiderRows = 37;
inline constexpr uint32_t kRiderColumns = 10;
inline constexpr uint32_t kRiderPhaseCell = 12;  // cell of the first crouched frame
inline constexpr uint32_t kRiderCells = 28;
inline constexpr uint32_t kRiderSheetRows = 3 * kRiderRows;
inline constexpr uint32_t kSickRiderOffset = kRiderSheetRows * heap_layout::kRowPitch;
inline constexpr uint32_t kRiderSheetsStart = 8744 * heap_layout::kRowPitch;
constexpr uint32_t riderSheet(uint32_t slot) { return kRiderSheetsStart + slot * 2 * kSickRiderOffset; }
constexpr uint32_t riderCellOffset(uint32_t cell) {
  return (cell / kRiderColumns) * kRiderRows * heap_layout::kRowPitch + (cell % kRiderColumns) * kRiderWidth;
}

// Monster sheets: one per arena, 64 rows each, frames `monsterWidth` wide
// and 21 rows tall on a pitch of their width, 12 to a row. Direction d
// owns six cells from 6d: two blinking frames, then the four walk phases
// (phase 0 standing). Cells 24..31 hold the dying frames. Only arena 7's
// aliens use the blinking frames: standing, they show the frame 17 or 34
// bytes before the standing one in turn.
inline constexpr uint32_t kMonsterSheetsStart = 6144 * heap_layout::kRowPitch;
inline constexpr uint32_t kMonsterSheetRows = 64;
inline constexpr uint32_t kMonsterRows = 21;
inline constexpr uint32_t kMonsterColumns = 12;
inline constexpr uint32_t kMonsterGroupCells = 6;
inline constexpr uint32_t kMonsterDyingCell = 24;
inline constexpr uint32_t kAlienBlinkStep = 17;
constexpr uint32_t monsterWidth(uint32_t arena) { return arena == 7 ? kAlienBlinkStep : 21; }
constexpr uint32_t monsterSheet(uint32_t arena) {
  return kMonsterSheetsStart + (arena - 1) * kMonsterSheetRows * heap_layout::kRowPitch;
}
constexpr uint32_t monsterWalkCell(uint32_t direction_index, uint32_t phase) {
  return kMonsterGroupCells * direction_index + 2 + phase;
}
constexpr uint32_t monsterCellOffset(uint32_t arena, uint32_t cell) {
  return (cell / kMonsterColumns) * kMonsterRows * heap_layout::kRowPitch + (cell % kMonsterColumns) * monsterWidth(arena);
}
// Screen-offset correction that puts a monster's feet and middle where a
// player's are.
constexpr int32_t monsterAnchor(uint32_t arena) {
  return static_cast<int32_t>(320 * (kEvenPlayerRows - kMonsterRows) + (kPlayerWidth - monsterWidth(arena)) / 2);
}

// Where a jumping slot's mark lies (`jumpShadowPos`). A slot's feet are at
// screen row y + 22 and its middle at x + 12 (see heap_layout.h for the
// squares). The small shadow (codes 1..3, 16 x 8) covers rows y + 14 ..
// y + 21 of the slot's square, so the depth key it gives (8 rows below it)
// is the feet's row: a rider is drawn before a player standing lower even
// when its own 37-row sprite reaches further down. The falling picture
// (codes 4..13, 32 x 32) is centred on the square.
constexpr uint32_t shadowPosition(uint32_t x, uint32_t y) { return 320 * (y + 14) + x + 4; }
constexpr uint32_t fallingPosition(uint32_t x, uint32_t y) { return 320 * (y - 1) + x - 4; }

}  // namespace blastra::sprite_layout
