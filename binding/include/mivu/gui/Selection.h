#pragma once

#include <string>
#include <vector>

namespace mivu::gui::dialogs {

// Lets the user pick one of `entries`; returns its index, negative when
// nothing was chosen.
int AskSelection(const std::string& heading, const std::vector<std::string>& entries,
                 int preselected = -1, unsigned int autoCloseMs = 0);

}  // namespace mivu::gui::dialogs
