/*
 * Turns the engine memory each frame leaves into counts by comparing it with the state stored a
 * frame earlier. Edges of isGameActive start a round, which clears that state, or end one, which
 * books the outcome. In between, bombs and flames are read before players, whose checks look up
 * who lit a cell and whether it burned before; shared cells come last, from the positions just
 * stored. afterFrame therefore has to follow every engine frame.
 */
#include "match_observer.h"

#include "accessors.h"
#include "bomb_table.h"
#include "engine_memory.h"
#include "grid_functions.h"
#include "key_groups.h"

namespace blastra::bots {
namespace {

using namespace layout;

// A death counts as self-inflicted when the player's own bomb set the flame
// of its cell this recently.
constexpr uint32_t kFlameFrames = 64;
constexpr int kStuckFrames = 120;
constexpr int kSharedCellFrames = 600;

bool holdsDirection(int slot) {
  for (uint32_t key : {key_group::up, key_group::right, key_group::left, key_group::down}) {
    if (peek<uint8_t>(key_group::key_offset(aiKeys.offset, static_cast<uint32_t>(slot), key)) != 0) return true;
  }
  return false;
}

// Matches a bomb's owner field against each slot's record offset. The -1 for no match equals no
// player's slot, so deaths in such flames are not self-inflicted.
int ownerSlot(uint32_t owner) {
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    if (get(bombRecordOffset, slot) == owner) return static_cast<int>(slot);
  }
  return -1;
}

// Packs both coordinates so that one comparison shows movement on either axis: x 3 and y 5 give 3
// * 65536 + 5 = 196613.
uint32_t position(int slot) {
  return static_cast<uint32_t>(get(playerX, static_cast<uint64_t>(slot))) << 16 |
         get(playerY, static_cast<uint64_t>(slot));
}

}  // namespace

void MatchResult::add(const MatchResult& other) {
  rounds += other.rounds;
  computerWins += other.computerWins;
  humanWins += other.humanWins;
  draws += other.draws;
  computerDeaths += other.computerDeaths;
  selfInflictedDeaths += other.selfInflictedDeaths;
  flameWalks += other.flameWalks;
  flameJumps += other.flameJumps;
  stuckPlayers += other.stuckPlayers;
  sharedCellPairs += other.sharedCellPairs;
  clockRounds += other.clockRounds;
  frames += other.frames;
  computerStepMicroseconds.insert(computerStepMicroseconds.end(), other.computerStepMicroseconds.begin(),
                                  other.computerStepMicroseconds.end());
}

void MatchObserver::afterFrame(MatchResult& result) {
  const bool running = isGameActive() != 0;
  if (running && !roundRunning_) startRound();
  if (!running && roundRunning_) endRound(result);
  roundRunning_ = running;
  if (!running) return;
  // Latched, because endRound reads it once the game has stopped.
  if (isInTheApocalypse()) clockReached_ = true;
  watchBombs();
  watchFlames();
  for (int slot = 0; slot < playerSlots(); ++slot) {
    if (isAIActiveForPlayer(slot)) watchPlayer(slot, result);
  }
  watchSharedCells(result);
}

// A default Player is not alive, so the first frame of a round counts no death, walk or standstill
// against leftovers. burnedBefore_ needs no reset: watchFlames overwrites it before it is read.
void MatchObserver::startRound() {
  clockReached_ = false;
  players_.fill(Player{});
  for (auto& row : sharedFrames_) row.fill(0);
  bombs_.fill(Bomb{});
  flameSources_.fill(FlameSource{});
  burning_.fill(false);
}

void MatchObserver::watchFlames() {
  burnedBefore_ = burning_;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) burning_.at(c, r) = isFlame(itemCode(c, r));
  }
}

void MatchObserver::endRound(MatchResult& result) {
  ++result.rounds;
  const uint8_t phase = get(gamePhase);
  if (phase == kPhaseRoundWon || phase == kPhaseMatchWon) {
    // winnerSlot holds four times the slot: 12 means slot 3.
    if (isAIActiveForPlayer(static_cast<int>(get(winnerSlot) / 4))) {
      ++result.computerWins;
    } else {
      ++result.humanWins;
    }
  } else if (phase == kPhaseDraw) {
    ++result.draws;
  }
  if (clockReached_) ++result.clockRounds;
}

void MatchObserver::watchBombs() {
  for (uint32_t slot = 0; slot < kBombSlots; ++slot) {
    const uint32_t at = bombAt(slot);
    const Bomb now{peek<uint32_t>(at + bomb_info::timer), peek<uint32_t>(at + bomb_info::cell),
                   peek<uint16_t>(at + bomb_info::flame), ownerSlot(peek<uint32_t>(at + bomb_info::owner))};
    const Bomb& before = bombs_[slot];
    // A timer falling to 0 is taken as the explosion. The cross is drawn from the previous frame's
    // record, when the bomb still ran: cell 165 is column 165 % 32 = 5, row 165 / 32 = 5. Where
    // crosses overlap, the later bomb slot takes the cell.
    if (before.timer != 0 && now.timer == 0) {
      forEachFlameCell(static_cast<int>(before.cell % 32), static_cast<int>(before.cell / 32), before.length,
                       [&](int c, int r, int) {
                         flameSources_.at(c, r) = FlameSource{before.owner, get(frameNumber)};
                       });
    }
    // `before` refers to this element, so it may be overwritten only now.
    bombs_[slot] = now;
  }
}

void MatchObserver::watchSharedCells(MatchResult& result) {
  for (int first = 0; first < playerSlots(); ++first) {
    for (int second = first + 1; second < playerSlots(); ++second) {
      const Player& a = players_[static_cast<size_t>(first)];
      const Player& b = players_[static_cast<size_t>(second)];
      int& frames = sharedFrames_[static_cast<size_t>(first)][static_cast<size_t>(second)];
      // Two players off the board both hold kNoCell, which must not pass for a shared cell.
      const bool shared = a.alive && b.alive && a.cell != kNoCell && a.cell == b.cell &&
                          isAIActiveForPlayer(first) && isAIActiveForPlayer(second);
      frames = shared ? frames + 1 : 0;
      // Equality counts a streak once, at its 601st frame.
      if (frames == kSharedCellFrames + 1) ++result.sharedCellPairs;
    }
  }
}

void MatchObserver::watchPlayer(int slot, MatchResult& result) {
  Player& player = players_[static_cast<size_t>(slot)];
  const bool alive = isAlive(slot) != 0;
  if (player.alive && !alive) {
    ++result.computerDeaths;
    if (isCellIndex(player.cell)) {
      const FlameSource& source = flameSources_.at(columnOf(player.cell), rowOf(player.cell));
      // With the flame set in frame 1000, a death in frame 1063 counts and one in 1064 does not.
      if (source.owner == slot && get(frameNumber) - source.frame < kFlameFrames) ++result.selfInflictedDeaths;
    }
  }
  if (!alive) {
    player.alive = false;
    return;
  }
  const int column = xPlayer(slot);
  const int row = yPlayer(slot);
  const int cell = onBoard(column, row) ? cellIndex(column, row) : kNoCell;
  const bool burning = onBoard(column, row) && burning_.at(column, row);
  const bool jumping = get(jumpState, static_cast<uint64_t>(slot)) != 0;
  // player still holds the previous frame here. The new cell must have burned in both frames and
  // the old one not at all, so a flame that flares up around a player is no walk.
  if (player.alive && cell != player.cell && burning && burnedBefore_.at(column, row) && !player.cellBurning &&
      invincibility(slot) == 0) {
    // The previous frame's jump counts too, so a landing whose jumpState is already 0 is not taken
    // for a walk.
    ++(jumping || player.jumping ? result.flameJumps : result.flameWalks);
  }
  const uint32_t where = position(slot);
  if (player.alive && holdsDirection(slot) && where == player.position) {
    if (++player.stillFrames == kStuckFrames + 1) ++result.stuckPlayers;
  } else {
    player.stillFrames = 0;
  }
  player = Player{true, cell, burning, player.stillFrames, where, jumping};
}

}  // namespace blastra::bots
