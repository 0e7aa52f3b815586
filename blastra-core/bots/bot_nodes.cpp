/*
 * Walks a bot one step per tick towards the cell its subclass names, asking for that target afresh
 * each time.
 */
#include "bot_nodes.h"

#include "accessors.h"

namespace blastra::bots {

bt::Status MoveToNode::Update() {
  const int cell = Cell();
  const bool centred = isInMiddleOfCell(bot_.playerIndex) != 0;
  if (cell == kNoCell) {
    if (centred) bot_.stopWalking();
    return bt::Failure;
  }
  // Being in the right cell is not enough; the bot walks on until centred.
  if (centred && cell == bot_.getCurrentCell()) {
    bot_.stopWalking();
    return bt::Success;
  }
  return bot_.walkToCell(cell) ? bt::Running : bt::Failure;
}

}  // namespace blastra::bots
