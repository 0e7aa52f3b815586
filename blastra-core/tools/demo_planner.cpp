#include "demo_planner.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "accessors.h"
#include "demo_policy.h"
#include "engine_memory.h"
#include "heap_layout.h"
#include "program.h"
#include "runtime.h"
#include "segments.h"

namespace blastra::demos {
namespace {

using namespace layout;
namespace rec = heap_layout::demo_recording;

constexpr uint32_t kMenuFrames = 2000;       // enough for the menu to start a demo or come back
constexpr uint32_t kSnapshotFrames = 16;     // demo frames between two kept states
constexpr uint32_t kRewindStep = 48;         // the least a plan goes back before a failure
constexpr int kTriesPerState = 3;            // tries from one kept state before going further back
constexpr int kMaxRewinds = 60;              // before a plan is given up
constexpr uint32_t kStartOrders = 16;        // the start orders a recording may take

// The engine as the core starts it, up to its first menu frame.
void start_engine() {
  engine_memory_reset();
  asm2C_init();
  accessors_reset();
  set(byteSwapFlag, 0);
  set(keyboardOn, 0);
  set(picturesLoaded, 1);
  program();
}

// The idle menu up to the first frame of demo `index`. False when the demo
// does not start.
bool start_demo(uint32_t index) {
  set(titleCountdown, 0);
  set(demoIndex, 4 * index);
  set(idleFrames, 1);
  for (uint32_t frame = 0; frame < kMenuFrames; ++frame) {
    program();
    if (get(replayMode) == kReplayModePlaying && isGameActive()) return true;
  }
  return false;
}

uint64_t key_address(uint32_t position) { return segment_address(get(fs), get(demoPointer) + rec::keys + position); }

using Lives = std::array<uint32_t, kSlotCount>;

Lives lives_now(uint32_t players) {
  Lives lives{};
  for (uint32_t slot = 0; slot < players; ++slot) lives[slot] = get(extraLives, slot);
  return lives;
}

// A player died or lost a life since `before`, or the round stopped before
// the demo's last frame.
bool hurt(uint32_t players, const Lives& before) {
  if (get(gamePhase) != kPhaseRunning && get(demoFrames) != 0) return true;
  for (uint32_t slot = 0; slot < players; ++slot) {
    if (get(playerState, slot) != kAlive || get(extraLives, slot) < before[slot]) return true;
  }
  return false;
}

// Runs one engine frame; when the demo read its players' key bytes in it,
// `choose(j)` gives player j's byte, which goes into the recording and into
// the keys the engine took from it. True when the frame was a demo frame.
template <typename Choose>
bool demo_frame(uint32_t players, Choose choose) {
  uint32_t position = get(demoBitPosition);
  program();
  if (get(demoBitPosition) != position + players) return false;
  for (uint32_t player = 0; player < players; ++player) {
    uint8_t keys = choose(player);
    poke<uint8_t>(key_address(position + player), keys);
    for (uint32_t key = 0; key < 7; ++key) set(demoKeys, player * 7 + key, static_cast<uint8_t>((keys >> key) & 1));
  }
  return true;
}

struct Snapshot {
  uint32_t played;
  std::vector<uint8_t> data;
  DemoPolicy policy;
  Lives lives;
  int tries = 0;
};

Snapshot take(uint32_t played, const DemoPolicy& policy, const Lives& lives) {
  const uint8_t* memory = engine_memory();
  return {played, std::vector<uint8_t>(memory, memory + heap.offset), policy, lives, 0};
}

uint32_t seed_for(uint32_t index, int attempt) {
  return 0xB1A57u + index * 7919u + static_cast<uint32_t>(attempt) * 104729u;
}

}  // namespace

// Writes the start order of recording `index` into the engine memory.
void set_start_row(uint32_t index, uint32_t start_row) {
  poke<uint32_t>(heap.offset + get(demoTable, index) + rec::startRow, start_row);
}

// One plan of recording `index` with the slots starting in order `start_row`.
PlannedDemo plan_with_start_row(uint32_t index, uint32_t start_row) {
  PlannedDemo demo;
  start_engine();
  set_start_row(index, start_row);
  demo.start_row = start_row;
  if (!start_demo(index)) return demo;
  demo.players = std::min(get(demoPlayers), kSlotCount);
  demo.frames = get(demoFrames);
  demo.keys.assign(std::size_t{demo.frames} * demo.players, 0);

  DemoPolicy policy(seed_for(index, 0), 0);
  Lives lives = lives_now(demo.players);
  std::vector<Snapshot> snapshots;
  std::vector<uint8_t> best_keys;
  uint32_t played = 0;
  uint32_t best = 0;
  while (played < demo.frames) {
    if (played % kSnapshotFrames == 0 && (snapshots.empty() || snapshots.back().played < played)) {
      snapshots.push_back(take(played, policy, lives));
    }
    bool counted = demo_frame(demo.players, [&](uint32_t player) {
      uint8_t keys = policy.keys(static_cast<int>(player));
      demo.keys[std::size_t{played} * demo.players + player] = keys;
      return keys;
    });
    played += counted;
    if (!hurt(demo.players, lives)) {
      lives = lives_now(demo.players);
      continue;
    }
    if (played > best) {
      best = played;
      best_keys = demo.keys;
    }
    if (++demo.rewinds > kMaxRewinds) {
      demo.keys = best_keys;
      demo.frames = best > 2 ? best - 2 : 1;
      demo.keys.resize(std::size_t{demo.frames} * demo.players);
      demo.shortened = true;
      return demo;
    }
    // Back to the last state at least a step before the failure that still
    // has tries left; each try there goes on with another seed and more care.
    while (snapshots.size() > 1 && snapshots.back().played + kRewindStep > played) snapshots.pop_back();
    while (snapshots.size() > 1 && snapshots.back().tries >= kTriesPerState) snapshots.pop_back();
    Snapshot& from = snapshots.back();
    ++from.tries;
    std::memcpy(engine_memory(), from.data.data(), from.data.size());
    played = from.played;
    policy = from.policy;
    policy.reconsider(seed_for(index, demo.rewinds), from.tries);
    lives = from.lives;
  }
  return demo;
}

PlannedDemo plan_demo(uint32_t index) {
  start_engine();
  const uint32_t first_row = peek<uint32_t>(heap.offset + get(demoTable, index) + rec::startRow);
  PlannedDemo longest;
  for (uint32_t order = 0; order < kStartOrders; ++order) {
    PlannedDemo demo = plan_with_start_row(index, (first_row + order) % kStartOrders);
    if (demo.players == 0 || !demo.shortened) return demo;
    if (demo.frames > longest.frames) longest = demo;
  }
  return longest;
}

bool demo_holds(uint32_t index, const PlannedDemo& demo) {
  start_engine();
  set_start_row(index, demo.start_row);
  uint32_t recording = heap.offset + get(demoTable, index);
  poke<uint32_t>(recording + rec::frames, demo.frames);
  for (std::size_t at = 0; at < demo.keys.size(); ++at) {
    poke<uint8_t>(recording + rec::keys + rec::firstKey + at, demo.keys[at]);
  }
  if (!start_demo(index)) return false;
  Lives lives = lives_now(demo.players);
  while (get(demoFrames) != 0) {
    program();
    if (hurt(demo.players, lives)) return false;
    lives = lives_now(demo.players);
  }
  for (uint32_t frame = 0; frame < kMenuFrames; ++frame) {
    if (inTheMenu()) return true;
    program();
  }
  return false;
}

}  // namespace blastra::demos
