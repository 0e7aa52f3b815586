#pragma once

#include <cstdint>
#include <string>

namespace mivu::addon {

// The text of a string id of the add-on's language file; `defaultText` when
// the host has none (null or empty answer).
std::string GetLocalizedString(uint32_t stringId, const std::string& defaultText = "");

}  // namespace mivu::addon
