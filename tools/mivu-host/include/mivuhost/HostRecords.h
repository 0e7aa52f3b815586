#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace mivu::host {

struct Notification {
  uint32_t kind;
  std::string heading;
  std::string message;
  std::string pictureFile;
  uint32_t displayTimeMs;
  bool withSound;
  uint32_t messageTimeMs;
};

// Every notification the add-on posted. Thread-safe.
class NotificationLog {
 public:
  void Add(Notification notification);
  std::vector<Notification> All() const;

 private:
  mutable std::mutex m_mutex;
  std::vector<Notification> m_notifications;
};

struct InstalledAddon {
  std::string version;
  bool enabled;
};

// The other add-ons the host claims to have, for the installed-add-on query.
// Thread-safe.
class InstalledAddons {
 public:
  void Set(const std::string& id, InstalledAddon addon);
  void Remove(const std::string& id);
  std::optional<InstalledAddon> Find(const std::string& id) const;

 private:
  mutable std::mutex m_mutex;
  std::map<std::string, InstalledAddon> m_addons;
};

}  // namespace mivu::host
