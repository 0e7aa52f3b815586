/*
 * Keeps the host's notifications and installed add-ons behind a mutex in each object, so threads
 * may add and look up at the same time. Lookups hand out copies rather than references.
 */
#include "mivuhost/HostRecords.h"

namespace mivu::host {

void NotificationLog::Add(Notification notification) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_notifications.push_back(std::move(notification));
}

std::vector<Notification> NotificationLog::All() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The copy is made before the lock is released, so a caller can walk it while others add.
  return m_notifications;
}

void InstalledAddons::Set(const std::string& id, InstalledAddon addon) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_addons[id] = std::move(addon);
}

void InstalledAddons::Remove(const std::string& id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_addons.erase(id);
}

std::optional<InstalledAddon> InstalledAddons::Find(const std::string& id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_addons.find(id);
  if (found == m_addons.end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace mivu::host
