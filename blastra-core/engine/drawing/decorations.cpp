// The arenas' decorations, drawn behind the board and in front of the
// players.
#include "decorations.h"

#include <array>
#include <initializer_list>

#include "blits.h"
#include "engine_memory.h"
#include "heap_layout.h"

namespace blastra {
namespace {

using namespace layout;
namespace pictures = heap_layout;

constexpr uint32_t kScrollingObjects = 16;
// Words of one object: screen offset at the start, distance drifted, distance at which it starts
// again, picture offset in itemSheet, and a mask over decorTimer that sets the pace.
constexpr uint32_t kObjectWords = 5;
constexpr uint32_t kArena2Frames = 0x7ED05;

int64_t at(int64_t x, int64_t y) { return 320 * y + x; }
bool decorated() { return get(decorOff) != 1; }
// The % operator keeps the sign of a negative entry, so the size is added before the second
// remainder: -14 with size 32 becomes 18.
uint32_t wrap(int64_t entry, int64_t size) { return static_cast<uint32_t>(((entry % size) + size) % size); }

void drifting_clouds() {
  uint32_t timer = get(decorTimer) + 1;
  set(decorTimer, timer);
  for (uint32_t object = 0; object < kScrollingObjects; ++object) {
    uint32_t first = object * kObjectWords;
    uint32_t base = get(scrollingObjects, first);
    uint32_t position = get(scrollingObjects, first + 1);
    // Mask 0 moves the cloud on every frame, mask 1 on every second, mask 3 on every fourth.
    if ((get(scrollingObjects, first + 4) & timer) == 0) ++position;
    if (position >= get(scrollingObjects, first + 2)) position = 0;
    set(scrollingObjects, first + 1, position);
    // Subtracting the position moves the cloud left. From 320 on it is not drawn but keeps
    // counting to its limit, which makes the gap before it returns.
    if (position < 320) blitWindow(pictures::itemSheet + get(scrollingObjects, first + 3), int64_t{base} - position);
  }
}

void arena2_tiles() {
  // Only read here; arena2_front advances the timer later in the same frame.
  int64_t t = get(arena2Timer);
  auto tile = [](uint32_t entry, int64_t x, int64_t y) {
    blitKeyed16(kArena2Frames + get(arena2TileFrames, entry), at(x, y));
  };
  // The groups run through arena2TileFrames with different lags and paces so they do not move in
  // unison. This one changes entry every 16 frames and starts at 18 for t = 0; the second changes
  // every 32 frames and starts at 10.
  uint32_t first = wrap(((t >> 4) & 31) - 14, 32);
  for (int64_t x : {10, 27, 44}) tile(first, x, 1);
  uint32_t second = wrap(((t >> 5) & 15) - 6, 16);
  for (int64_t x : {163, 195}) tile(second, x, 1);
  uint32_t third = wrap(((t >> 4) & 15) + 4, 16);
  for (int64_t x : {115, 249}) tile(third, x, 1);
  uint32_t fourth = static_cast<uint32_t>((t >> 4) & 31);
  for (int64_t x : {112, 129}) tile(fourth, x, 89);
}

void arena8_corners() {
  uint32_t t = get(decorTimer);
  blitKeyed(pictures::arena8Corners + get(arena8CornerFrames, (t >> 4) & 3), at(2, 2), 23, 19);
  // The right figure changes 7 frames before the left one: at t = 9 it is on entry 1 while the
  // left is still on 0.
  blitKeyed(pictures::arena8Corners + 120 + get(arena8CornerFrames, ((t + 7) & 63) >> 4), at(295, 3), 23, 19);
}

void arena2_front() {
  // Advanced before the decorOff test, because the gate is animated even with decorations off.
  uint32_t t = get(arena2Timer) + 1;
  set(arena2Timer, t);
  blitKeyed((t & 32) != 0 ? pictures::arena2Gate[1] : pictures::arena2Gate[0], at(112, 31), 33, 48);
  blitKeyed(pictures::arena2Statue, at(232, 56), 48, 42);
  if (!decorated()) return;
  uint32_t bottom = pictures::arena2BottomTiles[(t & 16) != 0 ? 1 : 0];
  for (int64_t x : {50, 67, 118, 203}) blitKeyed16(bottom, at(x, 184));
  uint32_t side = pictures::arena2SideTiles[(t & 16) != 0 ? 1 : 0];
  for (int64_t y : {164, 148, 101, 30, 47}) blitKeyed16(side, at(1, y));
}

void arena7_front() {
  uint32_t t = get(decorTimer) + 1;
  set(decorTimer, t);
  blitKeyed((t & 16) != 0 ? pictures::arena7Pieces[0] : pictures::arena7Pieces[1], at(232, 0), 88, 36);
}

void arena8_front() {
  // The overlay is laid out like the screen, so the same offset serves as source and destination.
  blitKeyed(pictures::arena8Overlay + at(11, 52), at(11, 52), 12, 77);
  blitKeyed(pictures::arena8Overlay + at(297, 52), at(297, 52), 12, 77);
  if (!decorated()) return;
  // The only step of decorTimer on arena 8; arena8_corners sees the new value in the next frame.
  // With decorations off it stands still.
  uint32_t t = get(decorTimer) + 1;
  set(decorTimer, t);
  blitKeyed(pictures::arena8Figures + get(arena8SideFrames, (t >> 4) & 31), at(0, 140), 21, 23);
  // The right figure runs 24 frames ahead over the same cycle of 32 entries of 16 frames: at t = 8
  // it shows entry 2 while the left shows 0.
  blitKeyed(pictures::arena8Figures + 120 + get(arena8SideFrames, ((t + 24) & 511) >> 4), at(299, 25), 21, 23);
  uint32_t crowd = pictures::arena8Figures + get(arena8BottomFrames, (t >> 4) & 15);
  for (int64_t x : {172, 205, 238, 10, 42}) blitKeyed(crowd, at(x, 170), 48, 30);
}

// Each piece is x, y, width and height, cut from the overlay at the place where it is drawn.
void overlay_pieces(uint32_t overlay, std::initializer_list<std::array<int64_t, 4>> pieces) {
  for (const auto& piece : pieces) {
    blitKeyed(overlay + static_cast<uint32_t>(at(piece[0], piece[1])), at(piece[0], piece[1]),
              static_cast<uint32_t>(piece[2]), static_cast<uint32_t>(piece[3]));
  }
}

}  // namespace

void decorationsBehind() {
  uint8_t arena = get(arenaNumber);
  if (arena == 5 && decorated()) drifting_clouds();
  if (arena == 2 && decorated()) arena2_tiles();
  if (arena == 8 && decorated()) arena8_corners();
}

void decorationsInFront() {
  // Arenas 2, 7 and 8 handle decorOff inside their own functions, since some or all of their
  // pieces are drawn regardless; 4 and 6 are tested here.
  switch (get(arenaNumber)) {
    case 2: arena2_front(); break;
    case 7: arena7_front(); break;
    case 8: arena8_front(); break;
    case 4:
      if (decorated()) {
        overlay_pieces(pictures::arena4Overlay, {{11, 0, 21, 192}, {288, 0, 21, 192}, {30, 0, 263, 15}, {69, 166, 206, 25}});
      }
      break;
    case 6:
      if (decorated()) {
        overlay_pieces(pictures::arena6Overlay, {{51, 0, 187, 15}, {16, 0, 16, 191}, {288, 0, 17, 92}, {288, 107, 17, 85}});
      }
      break;
    default: break;
  }
}

}  // namespace blastra
