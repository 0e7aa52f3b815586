// Folders, localized texts and settings of the add-on, from the host's
// add-on table.

#include "HostAccess.h"
#include "mivu/AddonPaths.h"
#include "mivu/LocalizedStrings.h"
#include "mivu/Settings.h"

namespace mivu::addon {

using detail::AdoptHostText;
using detail::Host;
using detail::HostHandle;

namespace {

// Joins with a '/' unless append already starts with a slash or backslash: "dir" and "a.xml" give
// "dir/a.xml", as do "dir" and "/a.xml". Only append is examined, not the folder's end, and an
// empty append returns the folder as it came.
std::string AppendToFolder(std::string folder, const std::string& append) {
  if (append.empty()) {
    return folder;
  }
  if (append.front() != '/' && append.front() != '\\') {
    folder += '/';
  }
  return folder + append;
}

}  // namespace

std::string GetAddonPath(const std::string& append) {
  return AppendToFolder(AdoptHostText(Host().addon->get_addon_path(HostHandle())), append);
}

std::string GetUserPath(const std::string& append) {
  return AppendToFolder(AdoptHostText(Host().addon->get_user_path(HostHandle())), append);
}

// An empty text from the host counts as missing, so defaultText also replaces a text that is
// really empty.
std::string GetLocalizedString(uint32_t stringId, const std::string& defaultText) {
  std::string text = AdoptHostText(Host().addon->get_localized_string(HostHandle(), stringId));
  return text.empty() ? defaultText : text;
}

bool ReadSettingBool(const std::string& name, bool fallback) {
  // The host's return value is not used: the variable starts as the fallback, which remains if the
  // host writes nothing.
  bool value = fallback;
  Host().addon->get_setting_bool(HostHandle(), name.c_str(), &value);
  return value;
}

int ReadSettingInt(const std::string& name, int fallback) {
  int32_t value = fallback;
  Host().addon->get_setting_int(HostHandle(), name.c_str(), &value);
  return value;
}

std::string ReadSettingString(const std::string& name, const std::string& fallback) {
  char* text = nullptr;
  const bool known = Host().addon->get_setting_string(HostHandle(), name.c_str(), &text);
  // Noted before the text is adopted, because afterwards null and empty look alike. A known
  // setting with an empty text returns that empty text, not the fallback.
  const bool given = text != nullptr;
  std::string value = AdoptHostText(text);
  return known && given ? value : fallback;
}

void WriteSettingBool(const std::string& name, bool value) {
  Host().addon->set_setting_bool(HostHandle(), name.c_str(), value);
}

void WriteSettingInt(const std::string& name, int value) {
  Host().addon->set_setting_int(HostHandle(), name.c_str(), value);
}

void WriteSettingString(const std::string& name, const std::string& value) {
  Host().addon->set_setting_string(HostHandle(), name.c_str(), value.c_str());
}

}  // namespace mivu::addon
