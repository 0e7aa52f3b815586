#include "demo_policy.h"

#include <algorithm>
#include <deque>

#include "accessors.h"
#include "engine_memory.h"

namespace blastra::demos {
namespace {

using namespace layout;

constexpr int kRows = 13;
constexpr int kColumns = 19;
constexpr uint8_t kBombKey = 1 << 4;

struct Step {
  int row, column;
  uint8_t key;
};
// Up, right, left, down: the opposite of direction d is 3 - d.
constexpr Step kSteps[4] = {{-1, 0, 1 << 0}, {0, 1, 1 << 1}, {0, -1, 1 << 2}, {1, 0, 1 << 3}};

// The engine's directions 0 down, 8 right, 16 left, 24 up as steps.
constexpr int kStepOfHeading[4] = {3, 1, 2, 0};

template <typename T>
using Grid = std::array<std::array<T, kColumns>, kRows>;

uint8_t block(int row, int column) { return get(blockGrid, static_cast<uint64_t>(row * 32 + column)); }
uint8_t item(int row, int column) { return get(itemGrid, static_cast<uint64_t>(row * 32 + column)); }

bool inside(int row, int column) { return row > 0 && row < kRows - 1 && column > 0 && column < kColumns - 1; }
bool is_bomb(uint8_t code) { return code >= 1 && code <= 4; }
bool is_flame(uint8_t code) { return code >= 5 && code <= 53; }
bool is_bonus(uint8_t code) { return code >= 54 && code <= 193; }
// Extra bomb, longer flame, invincibility, extra life, rollers and clock:
// bonuses that change nothing about how the players are steered.
bool good_bonus(uint8_t code) {
  return (code >= 54 && code <= 73) || (code >= 84 && code <= 103) || (code >= 124 && code <= 143);
}

// What the players see of the board after a frame.
struct BoardView {
  Grid<bool> open{};     // a player may step there (no wall, brick, bomb or unwanted bonus)
  Grid<bool> burning{};  // a flame burns there now
  Grid<bool> blast{};    // a flame of a bomb on the board will reach it
  Grid<bool> monster{};  // a monster stands there or near

  bool safe(int row, int column) const { return !burning[row][column] && !blast[row][column] && !monster[row][column]; }
  bool passable(int row, int column) const {
    return open[row][column] && !burning[row][column] && !monster[row][column];
  }
};

void mark_cross(Grid<bool>& blast, int row, int column, int length) {
  blast[row][column] = true;
  for (const Step& step : kSteps) {
    for (int distance = 1; distance <= length; ++distance) {
      int r = row + step.row * distance;
      int c = column + step.column * distance;
      if (!inside(r, c)) break;
      blast[r][c] = true;
      if (block(r, c) != 0 || is_bonus(item(r, c))) break;
    }
  }
}

int slot_row(int slot) { return std::clamp(yPlayer(slot), 0, kRows - 1); }
int slot_column(int slot) { return std::clamp(xPlayer(slot), 0, kColumns - 1); }

// A monster keeps its way until something blocks it: the cells around it and
// the line ahead of it (`reach` cells) are no place for a player.
void mark_monsters(BoardView& view, int reach) {
  for (uint32_t slot = get(playerCount); slot < kSlotCount; ++slot) {
    if (get(playerState, slot) != kAlive) continue;
    int row = slot_row(static_cast<int>(slot));
    int column = slot_column(static_cast<int>(slot));
    view.monster[row][column] = true;
    for (const Step& step : kSteps) {
      if (inside(row + step.row, column + step.column)) view.monster[row + step.row][column + step.column] = true;
    }
    uint32_t heading = get(inputDir, slot);
    if ((heading & 0x80) != 0) continue;
    const Step& ahead = kSteps[kStepOfHeading[(heading >> 3) & 3]];
    for (int distance = 1; distance <= reach; ++distance) {
      int r = row + ahead.row * distance;
      int c = column + ahead.column * distance;
      if (!inside(r, c) || block(r, c) != 0 || is_bomb(item(r, c))) break;
      view.monster[r][c] = true;
      for (const Step& side : kSteps) {
        if (inside(r + side.row, c + side.column)) view.monster[r + side.row][c + side.column] = true;
      }
    }
  }
}

BoardView look(int monster_reach) {
  BoardView view;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      uint8_t code = item(row, column);
      view.open[row][column] = inside(row, column) && block(row, column) == 0 && !is_bomb(code) &&
                               (code == 0 || is_flame(code) || good_bonus(code));
      view.burning[row][column] = is_flame(code);
    }
  }
  for (uint32_t bomb = 0; bomb < kBombSlots; ++bomb) {
    uint32_t at = bombTable.offset + bomb * kBombInfoSize;
    if (peek<uint32_t>(at + bomb_info::timer) == 0) continue;
    uint32_t cell = peek<uint32_t>(at + bomb_info::cell);
    int row = static_cast<int>(cell / 32);
    int column = static_cast<int>(cell % 32);
    if (inside(row, column)) mark_cross(view.blast, row, column, peek<uint16_t>(at + bomb_info::flame));
  }
  mark_monsters(view, monster_reach);
  return view;
}

int own_bombs(int slot) {
  int count = 0;
  uint32_t owner = get(bombRecordOffset, static_cast<uint64_t>(slot));
  for (uint32_t bomb = 0; bomb < kBombSlots; ++bomb) {
    uint32_t at = bombTable.offset + bomb * kBombInfoSize;
    count += peek<uint32_t>(at + bomb_info::timer) != 0 && peek<uint32_t>(at + bomb_info::owner) == owner;
  }
  return count;
}

struct Way {
  int direction = -1;  // first step, -1 when no cell is found
  int length = 0;
};

// The shortest way from (row, column) over cells `pass` accepts to another
// cell that `goal` accepts; `first` rotates the order the steps are tried in.
template <typename Pass, typename Goal>
Way find_way(int row, int column, int first, Pass pass, Goal goal) {
  Grid<int> step{};
  Grid<int> length{};
  for (auto& line : step) line.fill(-2);
  std::deque<std::pair<int, int>> queue{{row, column}};
  step[row][column] = -1;
  while (!queue.empty()) {
    auto [r, c] = queue.front();
    queue.pop_front();
    if ((r != row || c != column) && goal(r, c)) return {step[r][c], length[r][c]};
    for (int turn = 0; turn < 4; ++turn) {
      int direction = (first + turn) % 4;
      int nr = r + kSteps[direction].row;
      int nc = c + kSteps[direction].column;
      if (!inside(nr, nc) || step[nr][nc] != -2 || !pass(nr, nc)) continue;
      step[nr][nc] = step[r][c] == -1 ? direction : step[r][c];
      length[nr][nc] = length[r][c] + 1;
      queue.push_back({nr, nc});
    }
  }
  return {};
}

bool beside_brick(int row, int column) {
  for (const Step& step : kSteps) {
    if (block(row + step.row, column + step.column) == 2) return true;
  }
  return false;
}

bool centred(int slot) {
  return (((get(playerX, static_cast<uint64_t>(slot)) + 3) & 15) == 7) &&
         (((get(playerY, static_cast<uint64_t>(slot)) + 14) & 15) == 7);
}

// The first step away from danger, -1 when there is no way.
int escape(const BoardView& view, int row, int column, int first) {
  auto passable = [&](int r, int c) { return view.passable(r, c); };
  auto open_sides = [&](int r, int c) {
    int sides = 0;
    for (const Step& step : kSteps) sides += view.open[r + step.row][c + step.column];
    return sides;
  };
  auto roomy = [&](int r, int c) { return view.safe(r, c) && open_sides(r, c) >= 2; };
  auto safe = [&](int r, int c) { return view.safe(r, c); };
  for (Way way : {find_way(row, column, first, passable, roomy), find_way(row, column, first, passable, safe)}) {
    if (way.direction >= 0) return way.direction;
  }
  // Nowhere is far from every monster: at least out of the blasts.
  auto open = [&](int r, int c) { return view.open[r][c] && !view.burning[r][c]; };
  auto unburnt = [&](int r, int c) { return !view.blast[r][c] && !view.burning[r][c]; };
  return find_way(row, column, first, open, unburnt).direction;
}

}  // namespace

DemoPolicy::DemoPolicy(uint32_t seed, int caution) : seed_(seed), caution_(caution) {}

void DemoPolicy::reconsider(uint32_t seed, int caution) {
  seed_ = seed;
  caution_ = caution;
}

int DemoPolicy::random(int range) {
  seed_ = seed_ * 1103515245u + 12345u;
  return static_cast<int>((seed_ >> 16) % static_cast<uint32_t>(range));
}

uint8_t DemoPolicy::keys(int slot) {
  if (isAlive(slot) == 0) return 0;
  Walk& walk = walks_[static_cast<size_t>(slot)];
  if (walk.direction >= 0) {
    bool arrived = slot_row(slot) == walk.row && slot_column(slot) == walk.column && centred(slot);
    bool overdue = ++walk.frames > 3 * framesToCrossACell(slot);
    if (!arrived && !overdue) {
      BoardView view = look(monster_reach());
      bool there = slot_row(slot) == walk.row && slot_column(slot) == walk.column;
      if (!there && (view.burning[walk.row][walk.column] || view.monster[walk.row][walk.column])) {
        // Back to the cell the walk left.
        walk = {3 - walk.direction, walk.row - kSteps[walk.direction].row, walk.column - kSteps[walk.direction].column, 0};
      }
      return kSteps[walk.direction].key;
    }
    walk.direction = -1;
  }
  return decide(slot);
}

uint8_t DemoPolicy::start_walk(int slot, int direction) {
  Walk& walk = walks_[static_cast<size_t>(slot)];
  walk = {};
  if (direction < 0) return 0;
  walk.direction = direction;
  walk.row = slot_row(slot) + kSteps[direction].row;
  walk.column = slot_column(slot) + kSteps[direction].column;
  return kSteps[direction].key;
}

uint8_t DemoPolicy::decide(int slot) {
  const BoardView view = look(monster_reach());
  const int row = slot_row(slot);
  const int column = slot_column(slot);
  const int first = random(4);
  auto passable = [&](int r, int c) { return view.passable(r, c); };
  auto safe = [&](int r, int c) { return view.safe(r, c); };
  if (!view.safe(row, column)) return start_walk(slot, escape(view, row, column, first));

  int& wait = waits_[static_cast<size_t>(slot)];
  if (wait > 0) {
    --wait;
    return 0;
  }
  // Now and then a careful player pauses: plans that went wrong take
  // another course from there.
  if (random(20) < caution_) {
    wait = 8 + random(24);
    return 0;
  }
  if (nbBombsLeft(slot) > 0 && own_bombs(slot) == 0 && beside_brick(row, column)) {
    Grid<bool> blast = view.blast;
    mark_cross(blast, row, column, flameSize(slot));
    auto out_of_blast = [&](int r, int c) { return !blast[r][c] && view.safe(r, c); };
    Way way_out = find_way(row, column, first, passable, out_of_blast);
    if (way_out.direction >= 0 && way_out.length <= (caution_ > 2 ? 3 : 5)) return kBombKey;
  }
  auto target = [&](int r, int c) { return beside_brick(r, c) || good_bonus(item(r, c)); };
  auto safe_way = [&](int r, int c) { return view.passable(r, c) && safe(r, c); };
  Way way = find_way(row, column, first, safe_way, target);
  if (way.direction >= 0) return start_walk(slot, way.direction);
  if (random(4) == 0) {
    const Step& step = kSteps[first];
    if (safe_way(row + step.row, column + step.column)) return start_walk(slot, first);
  }
  wait = 8;
  return 0;
}

int DemoPolicy::monster_reach() const { return caution_ > 1 ? 6 : 4; }

}  // namespace blastra::demos
