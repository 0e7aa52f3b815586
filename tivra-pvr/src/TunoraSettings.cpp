// Tunora: setting changes, the action buttons among them.
#include <mivu/Settings.h>

#include <array>
#include <string_view>

#include "Tunora.h"
#include "tunora/jellyfin/JellyfinAuth.h"

namespace tunora {

namespace {

// The keys the add-on writes itself: their changes need no reload.
constexpr std::array<std::string_view, 10> kOwnKeys = {
    "jellyfinServerName",   "isLoggedIn",           "jellyfinDisplayUsername", "jellyfinAccessToken",
    "jellyfinUserId",       "sessionItemId",        "sessionMediaSourceId",    "sessionPlaySessionId",
    "sessionLiveStreamId",  "sessionPlayMethod"};

constexpr std::array<std::string_view, 4> kActionKeys = {"loginButton", "logoutButton", "testConnection",
                                                         "restartAddon"};

template <size_t N>
bool IsOneOf(const std::array<std::string_view, N>& keys, const std::string& key) {
  for (const std::string_view candidate : keys)
    if (candidate == key) return true;
  return false;
}

}  // namespace

void Tunora::OnSettingChanged(const std::string& key, const mivu::addon::CSettingValue& value) {
  if (IsOneOf(kActionKeys, key)) {
    if (value.GetText() != "trigger") return;
    // The button is ready for the next press; the empty value this write
    // delivers does nothing.
    mivu::addon::WriteSettingString(key, "");
    if (key == "loginButton") {
      m_auth->RunLogin();
    } else if (key == "logoutButton") {
      m_auth->RunLogout();
    } else if (key == "testConnection") {
      m_auth->TestConnection();
    } else {
      m_restartRequested = true;
    }
    return;
  }
  if (IsOneOf(kOwnKeys, key)) return;
  m_settings->ReadSettings();
  m_reloadChannels = true;
}

}  // namespace tunora
