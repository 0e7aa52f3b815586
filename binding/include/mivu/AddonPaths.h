#pragma once

#include <string>

namespace mivu::addon {

// The add-on's installation folder and user-data folder as the host names
// them. A non-empty `append` is added behind a "/" (none is added when it
// starts with "/" or a backslash). A null host text reads as the empty text.
std::string GetAddonPath(const std::string& append = "");
std::string GetUserPath(const std::string& append = "");

}  // namespace mivu::addon
