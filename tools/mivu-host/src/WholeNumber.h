#pragma once

#include <charconv>
#include <string_view>

namespace mivu::host {

// Whether all of `text` is a whole number that `Number` holds (decimal
// digits, a minus sign only for a signed type, nothing around them); the
// number goes to `number`. The command line's counts and ids and the
// add-ons' numeric options are read this way.
template <typename Number>
bool ParseWholeNumber(std::string_view text, Number& number) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace mivu::host
