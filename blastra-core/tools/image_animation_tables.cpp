// The player templates and every animation table: players, their sick
// looks, riders and the monsters of each arena, with the sprite bases the
// save block starts with. The layout is sprite_layout.h's.
#include <array>
#include <string>
#include <vector>

#include "engine_layout.h"
#include "heap_layout.h"
#include "image_parts.h"
#include "sprite_layout.h"

namespace blastra::image {
namespace {

using namespace layout;
namespace heap = heap_layout;
namespace sprites = sprite_layout;

// The 25 entries of one table: a frame for each direction and walk phase,
// the eight dying frames and the dead entry.
template <typename WalkFrame, typename DyingFrame>
std::vector<uint16_t> table(WalkFrame walk, DyingFrame dying) {
  // The entry order is fixed: direction * 4 + phase for the 16 walk entries, 16 to 23 for dying
  // and 24 for the dead entry, so direction 2, phase 1 is entry 9. The 25 entries take 50 bytes,
  // and a cell offset above 65535 would lose its high bits in the casts.
  std::vector<uint16_t> entries;
  for (uint32_t direction = 0; direction < 4; ++direction) {
    for (uint32_t phase = 0; phase < sprites::kPhases; ++phase) entries.push_back(static_cast<uint16_t>(walk(direction, phase)));
  }
  for (uint32_t frame = 0; frame < sprites::kDyingFrames; ++frame) entries.push_back(static_cast<uint16_t>(dying(frame)));
  entries.push_back(sprites::kNoSprite);
  return entries;
}

// Offsets by slot of the tables for players who are not sick, 50 bytes apart once sorted: slots 0,
// 4, 2, 6 take 86024 to 86174 and slots 1, 5, 3, 7 follow from 86224. The pointers in
// templateSpriteSets and the tables of place_player_tables both come from this array, so they move
// together.
constexpr uint32_t kPlayerTables[8] = {86024, 86224, 86124, 86324, 86074, 86274, 86174, 86374};

void place_templates(ImageWriter& image) {
  image.place_u32("templateSpriteSets", templateSpriteSets.offset, {std::begin(kPlayerTables), std::end(kPlayerTables)});
  std::vector<uint32_t> sheets;
  std::vector<uint16_t> rows;
  std::vector<int32_t> anchors;
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    bool odd = slot % 2 != 0;
    // Slots of one parity share a sheet; what tells slot 0 from slot 2 is the look that
    // place_player_tables adds to the walk cells.
    sheets.push_back(odd ? heap::playerSheetOdd : heap::playerSheetEven);
    rows.push_back(static_cast<uint16_t>(sprites::playerRows(slot)));
    // The taller odd looks start higher and stand on the same feet line.
    anchors.push_back(-static_cast<int32_t>(320 * (sprites::playerRows(slot) - sprites::kEvenPlayerRows)));
  }
  image.place_u32("templateSheetOffsets", templateSheetOffsets.offset, sheets);
  image.place_u16("templateRows", templateRows.offset, rows);
  image.place_u16("templateWidths", templateWidths.offset, std::vector<uint16_t>(8, sprites::kPlayerWidth));
  image.place_values<int32_t>("templateAnchors", templateAnchors.offset, anchors);
  image.place_u32("templateExtraLives", templateExtraLives.offset, std::vector<uint32_t>(8, 0));
}

void place_player_tables(ImageWriter& image) {
  std::vector<uint32_t> sick_sets;
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    // Slots 0 and 1 both use look 0, slots 2 and 3 look 1, and so on: the two of a pair differ by
    // their sheet, not by their look.
    uint32_t look = slot / 2 * sprites::kLookCells;
    // No look or sick offset is added here, so both tables of a slot end in the same dying frames.
    auto dying = [slot](uint32_t frame) { return sprites::playerCellOffset(slot, sprites::kDyingCell + frame); };
    for (uint32_t sick = 0; sick < 2; ++sick) {
      auto walk = [slot, look, sick](uint32_t direction, uint32_t phase) {
        uint32_t cell = look + sick * sprites::kSickCells + sprites::kPoses * direction + sprites::kPhasePose[phase];
        return sprites::playerCellOffset(slot, cell);
      };
      uint32_t at = sick != 0 ? sprites::sickTables + slot * sprites::kTableBytes : kPlayerTables[slot];
      image.place_u16((sick != 0 ? "sick table " : "player table ") + std::to_string(slot), at, table(walk, dying));
    }
    sick_sets.push_back(sprites::sickTables + slot * sprites::kTableBytes);
  }
  image.place_u32("sickSpriteSet", sickSpriteSet.offset, sick_sets);
}

// Riders: the riding table walks; the other four show one frame a
// direction. A rider that dies shows the thrown-off frame until the fall
// has taken the bonus away.
void place_rider_tables(ImageWriter& image) {
  // The frame number is ignored, so all eight dying entries are one cell. The 12 is 4 * (4 - 1) +
  // 0, the cell that phase 4 shows for direction 0.
  auto thrown = [](uint32_t) { return sprites::riderCellOffset(sprites::kRiderPhaseCell + 12); };
  for (uint32_t phase = 0; phase < 5; ++phase) {
    auto walk = [phase](uint32_t direction, uint32_t walk_phase) {
      // The phases with a single frame count from 1 and take four cells each: phase 2, direction 3
      // is kRiderPhaseCell + 7. Riding has to be phase 0, because 4 * (phase - 1) would wrap round
      // there.
      uint32_t cell = phase == sprites::riding ? sprites::kPoses * direction + sprites::kPhasePose[walk_phase]
                                               : sprites::kRiderPhaseCell + 4 * (phase - 1) + direction;
      return sprites::riderCellOffset(cell);
    };
    image.place_u16("rider table " + std::to_string(phase), sprites::riderTables + phase * sprites::kTableBytes,
                    table(walk, thrown));
  }
  std::vector<uint32_t> bases;
  std::vector<uint32_t> sick_bases;
  std::vector<uint32_t> sets;
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    // The rider tables hold offsets common to all slots; this base picks the slot's own sheet, and
    // the sick base lies a fixed distance beyond it.
    bases.push_back(sprites::riderSheet(slot));
    sick_bases.push_back(sprites::riderSheet(slot) + sprites::kSickRiderOffset);
  }
  for (uint32_t phase = 0; phase < 5; ++phase) {
    // Forty pointers, phase by phase, with the eight slots of a phase sharing one table: entries 8
    // to 15 all point at table 1.
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) sets.push_back(sprites::riderTables + phase * sprites::kTableBytes);
  }
  image.place_u32("jumpSpriteBase", jumpSpriteBase.offset, bases);
  image.place_u32("sickJumpSpriteBase", sickJumpSpriteBase.offset, sick_bases);
  image.place_u32("jumpSpriteSets", jumpSpriteSets.offset, sets);
}

void place_monster_tables(ImageWriter& image) {
  for (uint32_t arena = 1; arena <= 8; ++arena) {
    auto walk = [arena](uint32_t direction, uint32_t phase) {
      return sprites::monsterCellOffset(arena, sprites::monsterWalkCell(direction, phase));
    };
    auto dying = [arena](uint32_t frame) { return sprites::monsterCellOffset(arena, sprites::kMonsterDyingCell + frame); };
    // Arenas count from 1 but tables from 0, so arena 3 starts two tables in. put_sprite_data
    // works out the same address for the slot records, so the two formulas have to change
    // together.
    image.place_u16("monster table " + std::to_string(arena), sprites::monsterTables + (arena - 1) * sprites::kTableBytes,
                    table(walk, dying));
  }
}

}  // namespace

void place_animation_tables(ImageWriter& image) {
  place_templates(image);
  place_player_tables(image);
  place_rider_tables(image);
  place_monster_tables(image);
}

}  // namespace blastra::image
