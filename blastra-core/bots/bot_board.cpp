/*
 * Turns a column and row into a byte of an engine board layer. The board check comes first, so a
 * neighbour lookup past the edge answers 0 instead of a byte from another row.
 */
#include "bot_board.h"

#include "engine_memory.h"

namespace blastra::bots {
namespace {

// The engine's board layers are 13 rows of 32 bytes.
uint64_t layerOffset(int column, int row) { return static_cast<uint64_t>(row * 32 + column); }

}  // namespace

uint8_t blockCode(int column, int row) {
  return onBoard(column, row) ? get(layout::blockGrid, layerOffset(column, row)) : 0;
}
uint8_t itemCode(int column, int row) {
  return onBoard(column, row) ? get(layout::itemGrid, layerOffset(column, row)) : 0;
}
uint8_t apocalypseCounter(int column, int row) {
  return onBoard(column, row) ? get(layout::apocalypseGrid, layerOffset(column, row)) : 0;
}

}  // namespace blastra::bots
