#include "start_places.h"

namespace blastra::image {
namespace {

// Each arena's eight start places (pixel x, then pixel y).
struct ArenaStarts {
  uint16_t x[8], y[8];
};
constexpr ArenaStarts kStarts[8] = {
    {{20, 20, 277, 277, 116, 116, 180, 180}, {9, 169, 9, 169, 41, 137, 41, 137}},
    {{20, 20, 277, 245, 84, 116, 212, 180}, {9, 169, 9, 169, 41, 137, 41, 105}},
    {{20, 20, 276, 276, 116, 116, 180, 180}, {9, 169, 9, 170, 41, 137, 41, 137}},
    {{20, 20, 277, 277, 116, 116, 180, 180}, {9, 169, 9, 169, 41, 105, 41, 137}},
    {{84, 84, 213, 213, 20, 20, 277, 277}, {9, 169, 9, 170, 73, 105, 73, 105}},
    {{20, 20, 277, 277, 20, 20, 277, 277}, {9, 169, 9, 169, 73, 105, 73, 105}},
    {{52, 52, 244, 244, 116, 116, 180, 180}, {41, 105, 73, 137, 73, 137, 41, 105}},
    {{52, 52, 244, 244, 100, 100, 196, 196}, {41, 137, 41, 137, 73, 105, 73, 105}},
};

// 16 rows of byte offsets (start place number * 2), one row per
// `frameNumber` & 15 at round set-up.
constexpr uint32_t kPermutations[16][8] = {
    {10, 4, 2, 6, 14, 12, 0, 8},   {0, 2, 4, 6, 8, 10, 12, 14},  {14, 12, 10, 8, 6, 4, 2, 0},
    {8, 14, 12, 10, 4, 6, 0, 2},   {4, 10, 6, 2, 12, 14, 8, 0},  {2, 4, 6, 0, 8, 10, 14, 12},
    {4, 2, 0, 12, 10, 14, 8, 6},   {12, 14, 8, 6, 10, 0, 4, 2},  {14, 6, 12, 0, 4, 2, 8, 10},
    {8, 2, 6, 4, 10, 12, 14, 0},   {0, 10, 4, 14, 6, 12, 2, 8},  {2, 12, 6, 8, 0, 14, 10, 4},
    {4, 14, 8, 10, 2, 0, 12, 6},   {14, 4, 10, 8, 0, 2, 6, 12},  {10, 0, 4, 14, 2, 8, 12, 6},
    {6, 10, 14, 0, 4, 2, 12, 8},
};

}  // namespace

StartPlace start_place(int arena, uint32_t place) {
  const ArenaStarts& starts = kStarts[arena - 1];
  return {starts.x[place], starts.y[place]};
}

uint32_t start_offset(uint32_t row, uint32_t slot) { return kPermutations[row % 16][slot % 8]; }

}  // namespace blastra::image
