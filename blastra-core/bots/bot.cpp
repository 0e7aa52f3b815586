#include "bot.h"

#include "accessors.h"
#include "bot_buttons.h"
#include "key_groups.h"
#include "pad_input.h"

namespace blastra::bots {
namespace {

// Under the inverted-controls disease up and down, left and right swap.
int inverted(int button) {
  switch (button) {
    case kButtonUp: return kButtonDown;
    case kButtonDown: return kButtonUp;
    case kButtonLeft: return kButtonRight;
    case kButtonRight: return kButtonLeft;
    default: return button;
  }
}

constexpr uint8_t kShiverBomb = 3;
constexpr uint8_t kShiverJump = 6;
constexpr uint8_t kShiverRemote = 9;

}  // namespace

Bot::Bot(int player) : playerIndex(player) {
  travelGrid.init();
  travelSafeGrid.init();
  flameGrid.fill(0);
  dangerGrid.fill(false);
  monsterIsComingGrid.fill(false);
  pushingBombDrop = false;
  initBot();
}

void Bot::initBot() {
  lastDirection = kButtonNone;
  previousDirection = kButtonNone;
  shiverCounter = 0;
  bestExplosionsGrid.fill(0);
  cachedBestBonusCell = 0;
  noDangerGrid.fill(false);
}

// The key group of `aiKeys` that the slot reads: its own for a player that
// joined with its own computer key set (SELECT), but the one its control
// code names for a player the START rule added with the next unused set.
int Bot::keyGroup() const {
  const uint32_t code = get(layout::controlCode, static_cast<uint64_t>(playerIndex));
  // Computer key sets lie in `aiKeys`, right after the pads' `humanKeys`.
  constexpr uint32_t first = layout::aiKeys.offset - layout::humanKeys.offset;
  if (code < first || (code - first) % key_group::kSize != 0 || (code - first) / key_group::kSize >= layout::kSlotCount)
    return playerIndex;
  return static_cast<int>((code - first) / key_group::kSize);
}

void Bot::press(int button, bool pressed) { blastra_update_input(button, keyGroup(), pressed ? 1 : 0, 1); }

void Bot::stopWalking() {
  for (int button : {kButtonUp, kButtonDown, kButtonLeft, kButtonRight}) press(button, false);
}

void Bot::startPushingRemoteButton() { press(kButtonRemote, true); }
void Bot::stopPushingRemoteButton() { press(kButtonRemote, false); }
void Bot::startPushingJumpButton() { press(kButtonJump, true); }
void Bot::stopPushingJumpButton() { press(kButtonJump, false); }

void Bot::startPushingBombDropButton() {
  press(kButtonBomb, true);
  pushingBombDrop = true;
}

void Bot::stopPushingBombDropButton() {
  press(kButtonBomb, false);
  pushingBombDrop = false;
}

int Bot::getCurrentCell() const { return cellPlayer(playerIndex); }

bool Bot::walkToCell(int cell) {
  if (!isCellIndex(cell)) return false;
  bool jump = false;
  int direction = howToGo(playerIndex, columnOf(cell), rowOf(cell), travelSafeGrid, jump);
  if (direction == kButtonNone) direction = howToGo(playerIndex, columnOf(cell), rowOf(cell), travelGrid, jump);
  stopWalking();
  if (jump) startPushingJumpButton();
  if (hasInvertedDisease(playerIndex)) direction = inverted(direction);
  press(direction, true);
  if (direction == previousDirection && direction != lastDirection) {
    ++shiverCounter;
    if (shiverCounter >= kShiverBomb) startPushingBombDropButton();
    if (shiverCounter >= kShiverJump) startPushingJumpButton();
    if (shiverCounter >= kShiverRemote) startPushingRemoteButton();
  } else {
    shiverCounter = 0;
  }
  previousDirection = lastDirection;
  lastDirection = static_cast<uint8_t>(direction);
  return direction != kButtonNone;
}

}  // namespace blastra::bots
