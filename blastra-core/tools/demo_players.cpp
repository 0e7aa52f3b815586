/*
 * Simulates a board frame by frame and turns the scripted players' moves into key bytes, without
 * running the engine. In each frame the board first applies the blasts and burnt bricks that are
 * due, then the players choose in slot order. They share one board, so a bomb dropped by one is
 * seen at once by those after it. A player decides only when no step is under way: it flees
 * danger, else drops a bomb, else heads for a brick, else tries a random step. Until a step ends,
 * its key is repeated.
 */
#include "demo_players.h"

#include <array>
#include <cstddef>
#include <deque>

#include "board_layouts.h"
#include "start_places.h"

namespace blastra::image {
namespace {

constexpr int kCellFrames = 16;    // frames to cross a cell at speed 3
constexpr int kFuse = 211;         // frames from the drop to the blast
constexpr int kFlameFrames = 30;   // frames a flame burns
constexpr int kBurnFrames = 36;    // frames until a burning brick is gone
constexpr int kReach = 2;          // kept clear of, whatever the flame
constexpr int kFirstDrop = 80;     // after the start freeze
constexpr uint8_t kBombKey = 1 << 4;

struct Step {
  int row, column;
  uint8_t key;
};
// An index into this table is the direction used throughout, and also the bit number of its key.
constexpr Step kSteps[4] = {{-1, 0, 1 << 0}, {0, 1, 1 << 1}, {0, -1, 1 << 2}, {1, 0, 1 << 3}};

// Also holds burning bricks, for which `blast` is the frame the cell opens.
struct Bomb {
  int row, column, blast;
};

// Cells are '.' open, '+' brick, anything else solid. Lookups rely on a solid outer ring to stay
// inside the array. Spent bombs stay in the list, and frame comparisons rule them out.
class Board {
 public:
  explicit Board(int arena) {
    for (int row = 0; row < kBoardRows; ++row) {
      for (int column = 0; column < kBoardColumns; ++column) cells_[row][column] = board_cell(arena, row, column);
    }
  }

  // Blasts and burnt bricks up to `frame`.
  void advance(int frame) {
    // Blasts match on the exact frame, so each frame must be passed once, in order. A bomb dropped
    // at 80 blasts at 291, and its bricks open at 327.
    for (const Bomb& bomb : bombs_) {
      if (bomb.blast != frame) continue;
      for (const Step& step : kSteps) {
        for (int k = 1; k <= kReach; ++k) {
          int row = bomb.row + step.row * k;
          int column = bomb.column + step.column * k;
          char& cell = cells_[row][column];
          if (cell == '+') burning_.push_back({row, column, frame + kBurnFrames});
          if (cell != '.') break;
        }
      }
    }
    for (const Bomb& brick : burning_) {
      if (brick.blast == frame) cells_[brick.row][brick.column] = '.';
    }
  }

  bool brick(int row, int column) const { return cells_[row][column] == '+'; }
  bool bomb_at(int row, int column, int frame) const {
    for (const Bomb& bomb : bombs_) {
      if (bomb.row == row && bomb.column == column && bomb.blast > frame) return true;
    }
    return false;
  }
  bool open(int row, int column, int frame) const { return cells_[row][column] == '.' && !bomb_at(row, column, frame); }

  // Whether a blast reaches the cell between `frame` and a flame's life
  // after `until`.
  bool dangerous(int row, int column, int frame, int until) const {
    for (const Bomb& bomb : bombs_) {
      // A bomb due at 291 burns through 321: it counts until then, and from frame 259 on for a
      // caller looking 32 frames ahead.
      if (bomb.blast + kFlameFrames < frame || bomb.blast > until) continue;
      if (bomb.row == row && bomb.column == column) return true;
      for (const Step& step : kSteps) {
        for (int k = 1; k <= kReach; ++k) {
          int r = bomb.row + step.row * k;
          int c = bomb.column + step.column * k;
          if (cells_[r][c] != '.') break;
          if (r == row && c == column) return true;
        }
      }
    }
    return false;
  }

  void drop(int row, int column, int frame) { bombs_.push_back({row, column, frame + kFuse}); }
  void undrop() { bombs_.pop_back(); }

 private:
  std::array<std::array<char, kBoardColumns>, kBoardRows> cells_{};
  std::vector<Bomb> bombs_;
  std::vector<Bomb> burning_;
};

// The first step of the shortest open way from (row, column) to a cell that
// `goal` accepts, or -1; `through_danger` lets the way cross cells a blast
// will reach.
template <typename Goal>
int first_step(const Board& board, int row, int column, int frame, bool through_danger, Goal goal) {
  std::array<std::array<int, kBoardColumns>, kBoardRows> first{};
  // -2 marks a cell not yet visited, -1 the start; the others hold the first direction of their
  // way, handed on from cell to cell.
  for (auto& line : first) line.fill(-2);
  std::deque<std::pair<int, int>> queue{{row, column}};
  first[row][column] = -1;
  while (!queue.empty()) {
    auto [r, c] = queue.front();
    queue.pop_front();
    if ((r != row || c != column) && goal(r, c)) return first[r][c];
    for (int direction = 0; direction < 4; ++direction) {
      int nr = r + kSteps[direction].row;
      int nc = c + kSteps[direction].column;
      if (first[nr][nc] != -2 || !board.open(nr, nc, frame)) continue;
      // The window runs from the decision, not from the arrival in the cell: the same 32 frames
      // for near and far cells.
      if (!through_danger && board.dangerous(nr, nc, frame, frame + 2 * kCellFrames)) continue;
      first[nr][nc] = first[r][c] == -1 ? direction : first[r][c];
      queue.push_back({nr, nc});
    }
  }
  return -1;
}

struct Player {
  int row, column;
  int direction = 0;
  int frames_left = 0;
  // Far enough back that the first drop passes the gap test.
  int last_drop = -1000;
};

class Script {
 public:
  Script(int arena, uint32_t seed) : board_(arena), seed_(seed) {}

  uint8_t keys(Player& player, int frame) {
    if (player.frames_left > 0) return walk(player);
    int row = player.row;
    int column = player.column;
    // Looks 241 frames ahead, so a bomb dropped this very frame already counts.
    auto safe = [&](int r, int c) { return !board_.dangerous(r, c, frame, frame + kFuse + kFlameFrames); };
    if (!safe(row, column)) return start(player, first_step(board_, row, column, frame, true, safe));
    if (frame >= kFirstDrop && frame - player.last_drop > kFuse + kFlameFrames && beside_brick(row, column)) {
      // Dropped on trial so that the search sees its blast; taken back when no safe cell can be
      // reached.
      board_.drop(row, column, frame);
      if (first_step(board_, row, column, frame, true, safe) >= 0) {
        player.last_drop = frame;
        return kBombKey;
      }
      board_.undrop();
    }
    auto near_brick = [&](int r, int c) { return beside_brick(r, c) && safe(r, c); };
    int direction = first_step(board_, row, column, frame, false, near_brick);
    if (direction < 0) direction = wander(player, frame);
    return start(player, direction);
  }

  Board& board() { return board_; }

 private:
  bool beside_brick(int row, int column) const {
    for (const Step& step : kSteps) {
      if (board_.brick(row + step.row, column + step.column)) return true;
    }
    return false;
  }

  int wander(const Player& player, int frame) {
    // The higher bits are used because the low ones of such a generator repeat quickly.
    seed_ = seed_ * 1103515245u + 12345u;
    int direction = static_cast<int>((seed_ >> 16) % 4);
    const Step& step = kSteps[direction];
    bool free = board_.open(player.row + step.row, player.column + step.column, frame) &&
                !board_.dangerous(player.row + step.row, player.column + step.column, frame, frame + 2 * kCellFrames);
    // A blocked draw gives no key for this frame; the next frame decides afresh.
    return free ? direction : -1;
  }

  static uint8_t start(Player& player, int direction) {
    if (direction < 0) return 0;
    player.direction = direction;
    // The starting frame counts, so a step gives 16 key bytes: begun at 100, it ends at 115 and
    // the next choice comes at 116.
    player.frames_left = kCellFrames;
    return walk(player);
  }

  static uint8_t walk(Player& player) {
    if (--player.frames_left == 0) {
      player.row += kSteps[player.direction].row;
      player.column += kSteps[player.direction].column;
    }
    return kSteps[player.direction].key;
  }

  Board board_;
  uint32_t seed_;
};

}  // namespace

std::vector<uint8_t> scripted_keys(int arena, uint32_t start_row, uint32_t players, uint32_t frames, uint32_t seed) {
  Script script(arena, seed);
  std::vector<Player> team;
  for (uint32_t slot = 0; slot < players; ++slot) {
    StartPlace place = slot_start(arena, start_row, slot);
    // Pixels to 16-pixel cells: x = 20 gives 23 >> 4, column 1.
    team.push_back({(place.y + 14) >> 4, (place.x + 3) >> 4});
  }
  std::vector<uint8_t> keys;
  keys.reserve(std::size_t{frames} * players);
  for (uint32_t frame = 0; frame < frames; ++frame) {
    script.board().advance(static_cast<int>(frame));
    for (Player& player : team) keys.push_back(script.keys(player, static_cast<int>(frame)));
  }
  return keys;
}

}  // namespace blastra::image
