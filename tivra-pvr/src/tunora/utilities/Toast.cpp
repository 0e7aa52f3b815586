/*
 * Turns a text or a string id into a host notification with a fixed heading and a picture chosen
 * by severity. The plain calls consult the showNotifications setting first and drop the message
 * when it is off, while the Reply calls go straight to Post. Both routes end in Post, which makes
 * the host call. Nothing is cached here, so a changed setting counts from the next call on.
 */
#include "tunora/utilities/Toast.h"

#include <mivu/General.h>

namespace tunora::utilities {

namespace {

constexpr const char* kHeading = "Tivra PVR";
constexpr const char* kShowNotificationsSetting = "showNotifications";
constexpr const char* kWarningPicture = "DefaultIconWarning.png";
constexpr const char* kErrorPicture = "DefaultIconError.png";
constexpr unsigned int kDisplayTimeMs = 5000;
constexpr unsigned int kMessageTimeMs = 1000;

enum class Picture { INFO, WARNING, ERROR };

std::string PicturePath(Picture picture) {
  switch (picture) {
    case Picture::WARNING:
      return kWarningPicture;
    case Picture::ERROR:
      return kErrorPicture;
    case Picture::INFO:
      break;
  }
  // INFO leaves the switch and gets the add-on's own icon, whose path comes from the host; the
  // other two kinds return bare file names.
  return mivu::addon::GetAddonPath("icon.png");
}

void Post(Picture picture, const std::string& message) {
  mivu::PostNotification(mivu::NotificationKind::OwnPicture, kHeading, message, PicturePath(picture), kDisplayTimeMs,
                         false, kMessageTimeMs);
}

bool NotificationsWanted() { return mivu::addon::ReadSettingBool(kShowNotificationsSetting, true); }

void PostIfWanted(Picture picture, const std::string& message) {
  if (NotificationsWanted()) Post(picture, message);
}

std::string Localized(uint32_t stringId) { return mivu::addon::GetLocalizedString(stringId, ""); }

}  // namespace

void Toast::Info(const std::string& message) { PostIfWanted(Picture::INFO, message); }
void Toast::Warning(const std::string& message) { PostIfWanted(Picture::WARNING, message); }
void Toast::Error(const std::string& message) { PostIfWanted(Picture::ERROR, message); }

// The setting is read before the text: a suppressed notification costs
// no localized-text lookup.
void Toast::Info(uint32_t stringId) {
  if (NotificationsWanted()) Post(Picture::INFO, Localized(stringId));
}
void Toast::Warning(uint32_t stringId) {
  if (NotificationsWanted()) Post(Picture::WARNING, Localized(stringId));
}
void Toast::Error(uint32_t stringId) {
  if (NotificationsWanted()) Post(Picture::ERROR, Localized(stringId));
}

// The Reply calls leave out NotificationsWanted on purpose: the user has just started an action,
// and without an answer it would seem to have done nothing.
void Toast::Reply::Info(uint32_t stringId) { Post(Picture::INFO, Localized(stringId)); }
void Toast::Reply::Warning(uint32_t stringId) { Post(Picture::WARNING, Localized(stringId)); }
void Toast::Reply::Error(uint32_t stringId) { Post(Picture::ERROR, Localized(stringId)); }

}  // namespace tunora::utilities
