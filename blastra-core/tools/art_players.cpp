// The player sheets: four looks on each, walking in four directions,
// healthy and sick, and the dying frames the four share.
#include <string>

#include "art_figures.h"
#include "art_pieces.h"
#include "heap_layout.h"
#include "image_parts.h"
#include "sprite_layout.h"

namespace blastra::image {
namespace {

namespace heap = heap_layout;
namespace sprites = sprite_layout;

// Fills one sheet with the slots of one parity. The frame height comes from playerRows(parity), so
// figures are drawn to fit their sheet and cannot be shared between the two.
void place_player_sheet(ImageWriter& image, uint32_t parity) {
  uint32_t sheet = parity == 0 ? heap::playerSheetEven : heap::playerSheetOdd;
  int width = static_cast<int>(sprites::kPlayerWidth);
  int rows = static_cast<int>(sprites::playerRows(parity));
  std::string name = parity == 0 ? "even player sheet " : "odd player sheet ";
  auto place = [&](uint32_t cell, const Canvas& frame) {
    place_canvas(image, name + std::to_string(cell), sheet + sprites::playerCellOffset(parity, cell), frame);
  };
  for (uint32_t slot = parity; slot < 8; slot += 2) {
    // The integer division numbers the looks within a sheet from 0 for both parities: slot 5 is on
    // the odd sheet with 5 / 2 = 2, the third group of cells.
    uint32_t look_cell = slot / 2 * sprites::kLookCells;
    for (uint32_t sick = 0; sick < 2; ++sick) {
      for (uint32_t direction = 0; direction < 4; ++direction) {
        for (uint32_t pose = 0; pose < sprites::kPoses; ++pose) {
          // Cells run by pose, then direction, then health, then look; whatever reads the sheet
          // must count in the same order.
          uint32_t cell = look_cell + sick * sprites::kSickCells + sprites::kPoses * direction + pose;
          place(cell, player_figure(player_look(slot), static_cast<int>(direction), static_cast<int>(pose), sick != 0,
                                    Arms::swinging, width, rows));
        }
      }
    }
  }
  // The dying frames do not depend on the slot, so they are placed once per sheet, outside the
  // slot loop.
  for (uint32_t frame = 0; frame < sprites::kDyingFrames; ++frame) {
    place(sprites::kDyingCell + frame, dying_frame(static_cast<int>(frame), width, rows));
  }
}

}  // namespace

void place_player_sheets(ImageWriter& image) {
  place_player_sheet(image, 0);
  place_player_sheet(image, 1);
  place_riders(image);
  place_monsters(image);
}

}  // namespace blastra::image
