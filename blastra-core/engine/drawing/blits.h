// The blit primitives of the engine's drawing: copies from pictures in the
// heap (rows 320 bytes apart, addressed through `fs`) into `screenBuffer`
// (screen offsets 320 y + x, running on into the next row). A pixel that
// would land outside `screenBuffer` is dropped.
#pragma once

#include <cstdint>

namespace blastra {

// Every non-zero source pixel replaces the screen pixel.
void blitKeyed(uint32_t source, int64_t destination, uint32_t width, uint32_t rows);

// blitKeyed of a 16 x 16 tile.
void blitKeyed16(uint32_t source, int64_t destination);

// As blitKeyed, but stops before a row whose first source pixel is 248; with
// `flash` every non-zero pixel is drawn in the flash colour 255.
void blitSprite(uint32_t source, int64_t destination, uint32_t width, uint32_t rows, bool flash);

// 78 x 43 over a shaded background: source 1 darkens, source 156 lightens
// the screen pixel through `shadeTable`, other non-zero pixels are copied.
void blitShaded(uint32_t source, int64_t destination);

// 48 x 22 seen through a window: where the screen shows colour 131 the
// source pixel is written, where it shows 103 the source pixel less 4
// (nothing for a source 131); other screen pixels stay.
void blitWindow(uint32_t source, int64_t destination);

// Copies an 8 x 5 glyph from one heap place to another, zeros included.
void pasteGlyph(uint32_t source, uint32_t destination);

}  // namespace blastra
