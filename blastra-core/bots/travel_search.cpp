// The shortest-time search behind travelCostGrid: Dijkstra over the inner
// cells with a binary heap and lazy deletion (a cell may be queued several
// times; stale entries are skipped when popped).
#include <algorithm>
#include <array>
#include <cstdlib>

#include "accessors.h"
#include "bot_buttons.h"
#include "grid_functions.h"
#include "travel_costs.h"

namespace blastra::bots {
namespace {

struct Queued {
  int64_t cost;
  int cell;
};

// Pops the lowest cost first and, among equal costs, the higher cell index.
bool popsLater(const Queued& a, const Queued& b) { return a.cost > b.cost || (a.cost == b.cost && a.cell < b.cell); }

// Each inner cell is expanded once and queues at most one cell per
// direction, so 4 x 187 + 1 entries are the most one search ever holds.
constexpr size_t kQueueRoom = 1024;

class TravelSearch {
 public:
  TravelSearch(int player, bool ignoreThreats, travelCostGrid& grid, const ColumnGrid<uint32_t>& flame,
               const ColumnGrid<bool>& danger)
      : player_(player),
        ignoreThreats_(ignoreThreats),
        grid_(grid),
        flame_(flame),
        danger_(danger),
        framesPerCell_(framesToCrossACell(player)),
        horizontal_(offsetFromCentreX(player) * framesPerCell_ / 16),
        vertical_(offsetFromCentreY(player) * framesPerCell_ / 16),
        threshold_(ignoreThreats ? 1000000 : static_cast<int64_t>(invincibility(player)) - framesPerCell_) {}

  void run() {
    grid_.init();
    const int column = xPlayer(player_);
    const int row = yPlayer(player_);
    if (!onBoard(column, row)) return;
    const int64_t ownCentre = std::abs(horizontal_) + std::abs(vertical_);
    for (int c = 0; c < kColumns; ++c) {
      for (int r = 0; r < kRows; ++r) settled_.at(c, r) = c == 0 || r == 0 || c == kColumns - 1 || r == kRows - 1;
    }
    grid_.cost.at(column, row) = 0;
    push(0, column, row);
    while (size_ > 0) {
      std::pop_heap(queue_.begin(), queue_.begin() + static_cast<ptrdiff_t>(size_), popsLater);
      const Queued next = queue_[--size_];
      const int c = columnOf(next.cell);
      const int r = rowOf(next.cell);
      if (settled_.at(c, r)) continue;
      settled_.at(c, r) = true;
      for (Direction d : kSearchOrder) visitCell(c, r, next.cost, d);
      // The position inside the start cell matters for the first step only.
      horizontal_ = 0;
      vertical_ = 0;
    }
    grid_.cost.at(column, row) = static_cast<uint32_t>(ownCentre);
  }

 private:
  void push(int64_t cost, int column, int row) {
    if (size_ == kQueueRoom) return;
    queue_[size_++] = Queued{cost, cellIndex(column, row)};
    std::push_heap(queue_.begin(), queue_.begin() + static_cast<ptrdiff_t>(size_), popsLater);
  }

  // Time to step from the centre of the settled cell in direction d.
  int64_t stepCost(int64_t from, Direction d) const {
    switch (d) {
      case Direction::up: return from + framesPerCell_ + std::abs(horizontal_) + vertical_;
      case Direction::down: return from + framesPerCell_ + std::abs(horizontal_) - vertical_;
      case Direction::left: return from + framesPerCell_ + std::abs(vertical_) + horizontal_;
      case Direction::right: return from + framesPerCell_ + std::abs(vertical_) - horizontal_;
    }
    return from;
  }

  // Whether a cell whose flames end at frame count `flameEnd` burns on
  // arrival at `time` (flames burn during the 128 frames before their end).
  static bool burnsAt(int64_t time, uint32_t flameEnd) {
    return static_cast<int64_t>(flameEnd) - 128 <= time && time < static_cast<int64_t>(flameEnd);
  }

  bool stillInvincible(int64_t time) const { return threshold_ > time; }

  bool canPushBomb(int column, int row, Direction d) const {
    if (!hasPush(player_) || playerGridAt(column, row) != 0) return false;
    const int beyondColumn = column + stepColumn(d);
    const int beyondRow = row + stepRow(d);
    return !bombInCell(beyondColumn, beyondRow) &&
           !somethingThatIsNoTABombAndThatWouldStopPlayer(beyondColumn, beyondRow) &&
           bonusInCell(beyondColumn, beyondRow) == 0;
  }

  bool walkRefused(int column, int row, int64_t time, Direction d) const {
    if (danger_.at(column, row)) return true;
    const uint8_t item = itemCode(column, row);
    if (!stillInvincible(time) && burnsAt(time, flame_.at(column, row)) && !isInvincibilityBonus(item)) return true;
    if (stopsPlayersAndFlames(blockCode(column, row)) || isDiseaseBonus(item)) return true;
    if (!stillInvincible(time) && monsterInCell(column, row)) return true;
    return bombInCell(column, row) && !canPushBomb(column, row, d);
  }

  void visitCell(int fromColumn, int fromRow, int64_t from, Direction d) {
    const int column = fromColumn + stepColumn(d);
    const int row = fromRow + stepRow(d);
    // Border cells start settled, and a settled cell is never entered or
    // jumped over; so the cell beyond an entered cell is always on the board.
    if (settled_.at(column, row)) return;
    const int64_t time = stepCost(from, d);
    if (!walkRefused(column, row, time, d)) {
      if (time < grid_.cost.at(column, row)) {
        grid_.cost.at(column, row) = static_cast<uint32_t>(time);
        push(time, column, row);
      }
      return;
    }
    if (!ignoreThreats_ && get(layout::jumpBonus, static_cast<uint64_t>(player_)) == 1) jumpOver(column, row, time, d);
  }

  // The obstacle on (column, row), whatever it is, may be jumped over to
  // land on the cell beyond.
  void jumpOver(int column, int row, int64_t time, Direction d) {
    const int landingColumn = column + stepColumn(d);
    const int landingRow = row + stepRow(d);
    const int64_t landing = time + framesPerCell_;
    if (danger_.at(landingColumn, landingRow) ||
        somethingThatIsNoTABombAndThatWouldStopPlayer(landingColumn, landingRow) ||
        burnsAt(landing, flame_.at(landingColumn, landingRow))) {
      return;
    }
    uint32_t& jumped = grid_.jumpLayer(d).at(column, row);
    if (jumped < time || grid_.cost.at(landingColumn, landingRow) < landing) return;
    jumped = static_cast<uint32_t>(time);
    grid_.cost.at(landingColumn, landingRow) = static_cast<uint32_t>(landing);
    push(landing, landingColumn, landingRow);
  }

  const int player_;
  const bool ignoreThreats_;
  travelCostGrid& grid_;
  const ColumnGrid<uint32_t>& flame_;
  const ColumnGrid<bool>& danger_;
  const int64_t framesPerCell_;
  int64_t horizontal_;
  int64_t vertical_;
  const int64_t threshold_;
  ColumnGrid<bool> settled_;
  // Shared by every search: one thread, one search at a time.
  static std::array<Queued, kQueueRoom> queue_;
  size_t size_ = 0;
};

std::array<Queued, kQueueRoom> TravelSearch::queue_;

}  // namespace

void travelCostGrid::init() {
  cost.fill(kUnreachable);
  jumpedHorizontally.fill(kUnreachable);
  jumpedVertically.fill(kUnreachable);
}

void updateTravelGrid(int player, bool ignoreThreats, travelCostGrid& grid, const ColumnGrid<uint32_t>& flame,
                      const ColumnGrid<bool>& danger) {
  TravelSearch(player, ignoreThreats, grid, flame, danger).run();
}

}  // namespace blastra::bots
