// Where a key lies in the key tables `humanKeys` and `aiKeys`: eight groups
// of seven key bytes, then `startFlag` and `anyKeyFlag`. A slot's
// `controlCode` is the offset of its group from `humanKeys`, or kNoControl.
#pragma once

#include <cstdint>

#include "engine_layout.h"

namespace blastra::key_group {

inline constexpr uint32_t kSize = 7;
inline constexpr uint32_t kStartByte = 56;
inline constexpr uint32_t kAnyKeyByte = layout::kAnyKeyByte;
inline constexpr uint32_t kNoControl = 512;

enum Key : uint32_t { up = 0, right = 1, left = 2, down = 3, bomb = 4, action = 5, jump = 6 };

// The engine-memory offset of `key` in group `group` of the table at `table`.
constexpr uint32_t key_offset(uint32_t table, uint32_t group, uint32_t key) { return table + kSize * group + key; }

}  // namespace blastra::key_group
