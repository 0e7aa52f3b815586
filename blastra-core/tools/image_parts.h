// The parts of the engine image, each placing its pieces through the writer.
#pragma once

#include "image_writer.h"

namespace blastra::image {

void place_tables(ImageWriter& image);      // constant tables of the data segment
void place_animation_tables(ImageWriter& image);  // player templates, animation tables, sprite bases
void place_texts(ImageWriter& image);       // templates, scroller and loader texts
void place_boards(ImageWriter& image);      // boards, slot records, apocalypse blocks
void place_save_block(ImageWriter& image);  // initial values of the save block
void place_demos(ImageWriter& image);       // the 16 demo recordings and their table
void place_palettes(ImageWriter& image);    // fade targets and the menu palette
void place_pictures(ImageWriter& image);    // full-screen pictures of the heap
void place_sheets(ImageWriter& image);      // sprite sheets and arena pieces
void place_font(ImageWriter& image);        // the font sheet

// Pieces of place_boards, each laid out from `start` in the data segment.
void place_apocalypse_blocks(ImageWriter& image, uint32_t start);
void place_slot_records(ImageWriter& image, uint32_t start);

// Pieces of place_sheets.
void place_items(ImageWriter& image);          // bombs, flames, bonuses, shadows, clouds
void place_player_sheets(ImageWriter& image);  // players, riders, monsters, falling pictures
void place_riders(ImageWriter& image);         // riders and the falling pictures
void place_monsters(ImageWriter& image);       // each arena's monsters
void place_panels(ImageWriter& image);         // clock digits, sudden-death panel, medals
void place_arena_pieces(ImageWriter& image);   // the arenas' decoration pieces

}  // namespace blastra::image
