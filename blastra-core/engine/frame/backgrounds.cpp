/*
 * Plays a list of full-screen pictures into `screenBuffer`: each public step hands its own index,
 * list, delay and end to `background_step`, which does the counting and the copy.
 */
#include "backgrounds.h"

#include "engine_memory.h"
#include "heap_layout.h"
#include "segments.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint8_t kSlowArena = 2;

// `list` holds 32-bit picture offsets; `end` is the index (a byte offset)
// at which the list starts again.
void background_step(Var<uint32_t> index, uint32_t list, uint32_t delay, uint32_t end) {
  uint32_t remaining = get(pictureDelay) - 1;
  set(pictureDelay, remaining);
  uint32_t at = get(index);
  if (remaining == 0) {
    at += 4;
    set(pictureDelay, delay);
  }
  // Tested on every frame, so an index out of range from a save state also returns to 0.
  if (at >= end) at = 0;
  set(index, at);
  uint32_t picture = peek<uint32_t>(uint64_t{list} + at);
  copy_bytes(screenBuffer.offset, segment_address(get(fs), picture), screenBuffer.size);
}

}  // namespace

void arenaBackgroundStep() {
  bool slow = get(arenaNumber) == kSlowArena;
  uint32_t list = get(arenaPictureLists, get(arenaNumber) - 1u);
  // Arena 2 shows 12 / 4 = 3 pictures for 15 frames each, the others 4 pictures for 25.
  background_step(arenaPictureIndex, list, slow ? 15 : 25, slow ? 12 : 16);
}

void drawBackgroundStep() {
  background_step(drawPictureIndex, drawPictureList.offset, 25, get(drawPictureList, 2));
}

void matchWonBackgroundStep() {
  background_step(winPictureIndex, matchWonPictureList.offset, 5, get(matchWonPictureList, 4));
}

}  // namespace blastra
