#include "keyboard_scan.h"

#include "engine_memory.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kKeysPerPlayer = 7;
constexpr uint32_t kCodesPerPlayer = 8;
constexpr uint32_t kEnterScanCode = 28;
constexpr uint32_t kEscapeScanCode = 1;

// Key byte set by the player's k-th scan code: left, right, up, then down,
// bomb, remote and jump in key-byte order.
constexpr uint32_t kKeyByteOfCode[kKeysPerPlayer] = {2, 1, 0, 3, 4, 5, 6};

bool scan_code_down(uint32_t code) { return get(scanKeys, code) == 1; }

}  // namespace

void keyboardScan() {
  if (get(keyboardOn) == 0) return;
  clear_area(keyboardKeys);
  for (uint32_t player = 0; player < kSlotCount; ++player) {
    uint32_t first = player * kCodesPerPlayer;
    if (get(keyCodeTable, first + kKeysPerPlayer) != -1) continue;
    for (uint32_t k = 0; k < kKeysPerPlayer; ++k) {
      uint32_t code = static_cast<uint32_t>(get(keyCodeTable, first + k));
      if (scan_code_down(code)) {
        set(keyboardKeys, player * kKeysPerPlayer + kKeyByteOfCode[k], 1);
      }
    }
  }
  if (scan_code_down(kEnterScanCode)) set(keyboardStart, 1);
  if (scan_code_down(kEscapeScanCode)) set(keyboardEscape, 1);
  if (get(keyboardAnyKeySeen) == 1) set(keyboardAnyKey, 1);
  set(keyboardAnyKeySeen, 0);
}

}  // namespace blastra
