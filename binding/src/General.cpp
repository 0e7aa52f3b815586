/*
 * Forwards notifications and add-on queries to the host's general table, turning strings into C
 * texts on the way in and adopting host texts on the way out.
 */
#include "mivu/General.h"

#include "HostAccess.h"

namespace mivu {

using addon::detail::AdoptHostText;
using addon::detail::Host;
using addon::detail::HostHandle;

void PostNotification(NotificationKind kind, const std::string& heading, const std::string& message,
                      const std::string& pictureFile, unsigned int displayTimeMs, bool withSound,
                      unsigned int messageTimeMs) {
  Host().general->queue_notification(HostHandle(), static_cast<uint32_t>(kind), heading.c_str(), message.c_str(),
                                     pictureFile.c_str(), displayTimeMs, withSound, messageTimeMs);
}

bool QueryInstalledAddon(const std::string& addonId, std::string& version, bool& enabled) {
  char* hostVersion = nullptr;
  // Gives the caller a defined value even if the host writes none. `version` is different: it
  // keeps its old content when no text comes back.
  enabled = false;
  const bool installed = Host().general->is_addon_installed(HostHandle(), addonId.c_str(), &hostVersion, &enabled);
  if (hostVersion != nullptr) {
    version = AdoptHostText(hostVersion);
  }
  return installed;
}

}  // namespace mivu
