#pragma once

// The host's general services, with the add-on's folders, texts, settings
// and the log.

#include <cstdint>
#include <string>

#include "mivu/AddonPaths.h"
#include "mivu/LocalizedStrings.h"
#include "mivu/Log.h"
#include "mivu/Settings.h"

namespace mivu {

// Host message kinds of PostNotification.
enum class NotificationKind : uint32_t {
  // A notification that shows `pictureFile`.
  OwnPicture = 3,
};

// Shows a host notification. Any thread.
void PostNotification(NotificationKind kind, const std::string& heading, const std::string& message,
                      const std::string& pictureFile, unsigned int displayTimeMs, bool withSound,
                      unsigned int messageTimeMs);

// Whether the add-on `addonId` is installed; `enabled` tells whether it is
// enabled (false when unknown), `version` receives its version when the host
// names one (else it is left unchanged).
bool QueryInstalledAddon(const std::string& addonId, std::string& version, bool& enabled);

}  // namespace mivu
