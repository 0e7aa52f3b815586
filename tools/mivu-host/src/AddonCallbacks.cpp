// The general and add-on tables: notifications, the installed-add-on query,
// folders, localized texts and settings.

#include <string>

#include "CallbackGuard.h"
#include "mivuhost/HostOptions.h"

namespace mivu::host {

namespace {

// Null texts are stored as empty ones. There is no result to carry a failure, so an exception
// shows up only as an error line in the log.
void QueueNotification(void* handle, uint32_t kind, const char* heading, const char* message,
                       const char* pictureFile, uint32_t displayTimeMs, bool withSound, uint32_t messageTimeMs) {
  GuardVoidCallback(handle, [&](Host& host) {
    host.Notifications().Add({kind, TextOrEmpty(heading), TextOrEmpty(message), TextOrEmpty(pictureFile),
                              displayTimeMs, withSound, messageTimeMs});
  });
}

bool IsAddonInstalled(void* handle, const char* id, char** version, bool* enabled) {
  return GuardCallback(handle, false, [&](Host& host) {
    *version = nullptr;
    *enabled = false;
    // Both outputs were cleared before this lookup, so for an unknown id the add-on reads a null
    // version and false instead of whatever its variables held.
    const auto addon = host.Addons().Find(TextOrEmpty(id));
    if (!addon) {
      return false;
    }
    *version = Host::MakeHostText(addon->version);
    *enabled = addon->enabled;
    // True means that the id is known, not that the add-on is usable: an entry with version 1.2
    // that is disabled gives true, "1.2" and enabled = false.
    return true;
  });
}

char* GetAddonPath(void* handle) {
  // GuardCallback deduces its result type from the failure value. A bare nullptr would make that
  // std::nullptr_t, to which the lambda's char* does not convert, hence the cast.
  return GuardCallback(handle, static_cast<char*>(nullptr),
                       [](Host& host) { return Host::MakeHostText(host.Config().addonPath); });
}

// The user folder ends in its separator, as add-ons expect: they put a
// file name right behind it.
char* GetUserPath(void* handle) {
  return GuardCallback(handle, static_cast<char*>(nullptr), [](Host& host) {
    const std::string& folder = host.Config().userPath;
    // "/data/user" becomes "/data/user/", while "/data/user/" is passed on unchanged.
    return Host::MakeHostText(folder.ends_with('/') ? folder : folder + "/");
  });
}

char* GetLocalizedString(void* handle, uint32_t id) {
  // The return type is spelled out because one branch returns nullptr and the other char*, which
  // the compiler would not unify by itself.
  return GuardCallback(handle, static_cast<char*>(nullptr), [&](Host& host) -> char* {
    const auto text = host.Strings().Find(id);
    if (!text) {
      // The add-on then shows an empty message; say where texts come from.
      host.Log().Add(ADDON_LOG_WARNING, "mivu-host: no text for string " + std::to_string(id) +
                                            " (texts come from --strings FILE or the --addon-dir folder's " +
                                            HostOptions::kAddonStringsFile + ")");
      return nullptr;
    }
    return Host::MakeHostText(*text);
  });
}

// On false *value stays unwritten, so a default that the add-on placed there survives. False
// covers both a setting without a value and an exception in the body.
bool GetSettingBool(void* handle, const char* name, bool* value) {
  return GuardCallback(handle, false, [&](Host& host) {
    const auto stored = host.Settings().ReadBool(TextOrEmpty(name));
    if (stored) {
      *value = *stored;
    }
    return stored.has_value();
  });
}

bool GetSettingInt(void* handle, const char* name, int32_t* value) {
  return GuardCallback(handle, false, [&](Host& host) {
    const auto stored = host.Settings().ReadInt(TextOrEmpty(name));
    if (stored) {
      *value = *stored;
    }
    return stored.has_value();
  });
}

// A found text is handed over as a fresh copy from MakeHostText, which is to be released through
// the free_string callback. Without a stored value no copy is made and *value keeps its content.
bool GetSettingString(void* handle, const char* name, char** value) {
  return GuardCallback(handle, false, [&](Host& host) {
    const auto stored = host.Settings().ReadString(TextOrEmpty(name));
    if (stored) {
      *value = Host::MakeHostText(*stored);
    }
    return stored.has_value();
  });
}

// The three setters report true as soon as Write returns; false comes only from the guard, after
// an exception.
bool SetSettingBool(void* handle, const char* name, bool value) {
  return GuardCallback(handle, false, [&](Host& host) {
    host.Settings().Write(TextOrEmpty(name), value);
    return true;
  });
}

bool SetSettingInt(void* handle, const char* name, int32_t value) {
  return GuardCallback(handle, false, [&](Host& host) {
    host.Settings().Write(TextOrEmpty(name), static_cast<int>(value));
    return true;
  });
}

bool SetSettingString(void* handle, const char* name, const char* value) {
  return GuardCallback(handle, false, [&](Host& host) {
    // A null value is written as an empty text, not treated as a removal of the setting.
    host.Settings().Write(TextOrEmpty(name), TextOrEmpty(value));
    return true;
  });
}

}  // namespace

// The tables take plain function pointers, so the callbacks keep no state of their own and reach
// their Host through the handle argument. Their signatures must stay equal to those of the table's
// slots.
void FillGeneralTable(ADDON_HOST_GENERAL& table) {
  table.queue_notification = QueueNotification;
  table.is_addon_installed = IsAddonInstalled;
}

void FillAddonTable(ADDON_HOST_ADDON& table) {
  table.get_addon_path = GetAddonPath;
  table.get_user_path = GetUserPath;
  table.get_localized_string = GetLocalizedString;
  table.get_setting_bool = GetSettingBool;
  table.get_setting_int = GetSettingInt;
  table.get_setting_string = GetSettingString;
  table.set_setting_bool = SetSettingBool;
  table.set_setting_int = SetSettingInt;
  table.set_setting_string = SetSettingString;
}

}  // namespace mivu::host
