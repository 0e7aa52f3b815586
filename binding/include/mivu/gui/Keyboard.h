#pragma once

#include <string>

namespace mivu::gui::dialogs {

// Asks the user for a text with the host's keyboard dialog, starting from
// `text`. Returns true when the user confirmed; `text` then holds the answer
// (unchanged when the host gave none).
bool AskKeyboardInput(std::string& text, const std::string& heading, bool allowEmpty,
                      bool hiddenInput, unsigned int autoCloseMs = 0);

}  // namespace mivu::gui::dialogs
