#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mivu::tools {

// The length of the well-formed UTF-8 sequence at `text[at]` (no overlong
// form, surrogate or code point above U+10FFFF, not cut short) and its code
// point in `codePoint`; 0 for a byte that starts none. `at` is inside `text`.
size_t Utf8Sequence(std::string_view text, size_t at, uint32_t& codePoint);

}  // namespace mivu::tools
