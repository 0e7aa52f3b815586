/*
 * Drives one computer player: updateGrids analyses the board into the inherited grids, then tick
 * runs the behaviour tree over them and presses buttons, so updateGrids belongs before tick in a
 * frame. The tree's nodes act on the same Bot that holds the grids. Saving and restoring go
 * through one static scratch buffer, whose used length is measured once by saving a throwaway bot.
 * Construction and restoring both drop the shared caches, which may describe another game.
 */
#include "bot_tree.h"

#include <array>
#include <cstring>

#include "accessors.h"
#include "bot_buttons.h"
#include "bot_nodes.h"
#include "danger_grids.h"
#include "engine_log.h"
#include "explosion_scores.h"
#include "grid_functions.h"
#include "memory_stream.h"
#include "remote_trigger.h"

namespace blastra::bots {
namespace {

// Scratch of every save and restore; one thread, one stream at a time.
std::array<uint8_t, 64> scratch;
// 0 until serialize_size has measured it.
uint32_t savedSize = 0;

// Child order is the bot's priority and also the order of the saved bytes, so moving or adding a
// node changes the save layout. A selector resumes at a child that answered Running, so a walk to
// a safe cell must end before a bonus is considered again.
std::unique_ptr<bt::BehaviorTree> buildTree(Bot& bot) {
  auto bombing = std::make_unique<bt::Sequence>();
  bombing->addChild(std::make_unique<ConditionBombsLeft>(bot));
  bombing->addChild(std::make_unique<MoveToBombBestBombCell>(bot));
  bombing->addChild(std::make_unique<ConditionDropBomb>(bot));
  auto root = std::make_unique<bt::Selector>();
  root->addChild(std::make_unique<MoveToBonus>(bot));
  root->addChild(std::move(bombing));
  root->addChild(std::make_unique<MoveToSafeCell>(bot));
  return std::make_unique<bt::BehaviorTree>(std::move(root));
}

// A stream over the scratch buffer (opened for writing, which also reads).
memstream_t* openScratch() {
  memstream_set_buffer(scratch.data(), scratch.size());
  return memstream_open(1);
}

bool isDirection(uint8_t button) {
  return button == kButtonUp || button == kButtonDown || button == kButtonLeft || button == kButtonRight ||
         button == kButtonNone;
}

// Makes a restored direction byte safe; answers whether it was.
bool keepDirection(uint8_t& button) {
  if (isDirection(button)) return true;
  button = kButtonNone;
  return false;
}

// The shared caches hold nothing of a restored or restarted game.
void forgetSharedCaches() {
  invalidateSharedGrids();
  invalidateDangerCaches();
}

}  // namespace

BotTree::BotTree(int player) : Bot(player), tree_(buildTree(*this)) { forgetSharedCaches(); }

// The order matters: the first call clears the flame and danger grids, the following ones build on
// them, and the travel searches need them finished. The bonus choice reads travelSafeGrid; slot 3,
// for example, makes it on frames 5, 13 and 21. The explosion scores come last because they take
// travelGrid as input.
void BotTree::updateGrids() {
  const int p = playerIndex;
  updateFlameAndDangerGridsWithBombs(p, flameGrid, dangerGrid);
  updateDangerGridWithMonstersSickPlayersAndCulDeSacs(p, dangerGrid);
  updateDangerGridWithMonster4CellsTerritories(dangerGrid);
  updateMonsterIsComingGrid(monsterIsComingGrid);
  updateTravelGrid(p, false, travelGrid, flameGrid, noDangerGrid);
  updateTravelGrid(p, false, travelSafeGrid, flameGrid, dangerGrid);
  // Every eighth frame, staggered by slot.
  if (((get(layout::frameNumber) + static_cast<uint32_t>(p)) & 7) == 0)
    cachedBestBonusCell = calculateBestCellToPickUpBonus();
  updateBestExplosionGrid(p, bestExplosionsGrid, travelGrid, flameGrid, dangerGrid);
}

void BotTree::tick() {
  // Released first, so each of these three stays down only if this tick presses it again.
  stopPushingRemoteButton();
  stopPushingBombDropButton();
  stopPushingJumpButton();
  // Update is called instead of run, so the tree's own status stays Invalid; the root goes through
  // run and keeps its status between ticks.
  tree_->Update();
  const int column = xPlayer(playerIndex);
  const int row = yPlayer(playerIndex);
  if (onBoard(column, row) && monsterIsComingGrid[static_cast<size_t>(cellIndex(column, row))])
    startPushingBombDropButton();
  // The remote is considered on odd frames only, and not in a tick that already pressed the bomb
  // button.
  if (!isSomewhatInTheMiddleOfCell() || (get(layout::frameNumber) & 1) == 0 || pushingBombDrop) return;
  // With a bombing target and a bomb in hand, or while in danger, the remote is left to
  // shouldActivateRemote.
  if ((bestCellToDropABomb() != kNoCell && howManyBombsLeft() != 0) || !amISafe()) {
    if (shouldActivateRemote(playerIndex)) startPushingRemoteButton();
  } else {
    // Nothing left to bomb and safe: set off whatever lies on the board.
    startPushingRemoteButton();
  }
}

uint32_t BotTree::writeToScratch() const {
  memstream_t* stream = openScratch();
  memstream_rewind(stream);
  tree_->serialize(stream);
  // unserialize reads these four bytes back in the same order.
  for (uint8_t byte : {cachedBestBonusCell, lastDirection, previousDirection, shiverCounter})
    memstream_write(stream, &byte, 1);
  const auto size = static_cast<uint32_t>(memstream_pos(stream));
  memstream_close(stream);
  return size;
}

uint32_t BotTree::serialize_size() {
  if (savedSize == 0) {
    const BotTree probe(0);
    savedSize = probe.writeToScratch();
    log_error("HARDCODED_RETRO_SERIALIZE_SIZE=SIZE_SER+%d*8\n", static_cast<int>(savedSize));
  }
  return savedSize;
}

bool BotTree::serialize(uint8_t* destination) const {
  // Asked before writing: the first call saves its probe into the same scratch buffer and would
  // overwrite this bot's bytes.
  const uint32_t size = serialize_size();
  writeToScratch();
  std::memcpy(destination, scratch.data(), size);
  return true;
}

bool BotTree::unserialize(const uint8_t* source) {
  // Must precede the copy for the same reason as in serialize.
  const uint32_t size = serialize_size();
  std::memcpy(scratch.data(), source, size);
  memstream_t* stream = openScratch();
  memstream_rewind(stream);
  bool intact = tree_->unserialize(stream);
  for (uint8_t* byte : {&cachedBestBonusCell, &lastDirection, &previousDirection, &shiverCounter})
    memstream_read(stream, byte, 1);
  memstream_close(stream);
  // 255 means no bonus and is kept; 247 to 254 name no cell and are reset.
  if (cachedBestBonusCell >= kCellCount && cachedBestBonusCell != kNoBonusCell) {
    cachedBestBonusCell = kNoBonusCell;
    intact = false;
  }
  intact &= keepDirection(lastDirection);
  intact &= keepDirection(previousDirection);
  if (!intact) log_error("computer player %d: damaged saved state, out-of-range bytes reset\n", playerIndex);
  forgetSharedCaches();
  return true;
}

}  // namespace blastra::bots
