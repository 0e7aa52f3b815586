// The keyboard and selection dialogs of the host.

#include <vector>

#include "HostAccess.h"
#include "mivu/gui/Keyboard.h"
#include "mivu/gui/Selection.h"

namespace mivu::gui::dialogs {

using addon::detail::AdoptHostText;
using addon::detail::Host;
using addon::detail::HostHandle;

// Asks for a line of text with `text` as the starting value. The answer and the returned flag are
// handled apart: `text` is replaced whenever the host hands back a text, whatever the flag says.
bool AskKeyboardInput(std::string& text, const std::string& heading, bool allowEmpty, bool hiddenInput,
                      unsigned int autoCloseMs) {
  char* answer = nullptr;
  const bool confirmed = Host().gui->dialog_keyboard->show_and_get_input(
      HostHandle(), text.c_str(), &answer, heading.c_str(), allowEmpty, hiddenInput, autoCloseMs);
  // AdoptHostText turns null into an empty text, so without this check a missing answer would wipe
  // what the caller passed in.
  if (answer != nullptr) {
    text = AdoptHostText(answer);
  }
  return confirmed;
}

int AskSelection(const std::string& heading, const std::vector<std::string>& entries, int preselected,
                 unsigned int autoCloseMs) {
  // These pointers borrow from `entries`, which stays unchanged until the host call returns.
  std::vector<const char*> texts;
  texts.reserve(entries.size());
  for (const std::string& entry : entries) {
    texts.push_back(entry.c_str());
  }
  return Host().gui->dialog_select->open(HostHandle(), heading.c_str(), texts.data(),
                                         static_cast<uint32_t>(texts.size()), preselected, autoCloseMs);
}

}  // namespace mivu::gui::dialogs
