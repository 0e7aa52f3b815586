#pragma once

#include <memory>
#include <mutex>

#include "tunora/jellyfin/JellyfinClient.h"

namespace tunora::jellyfin {

// The current server client of a PVR instance, replaced at each connection.
// Readers take a copy and use it after the lock is released, so a replaced
// client lives on while a request still uses it. Safe from any thread.
class SharedClient {
 public:
  // The current client; empty before the first connection.
  std::shared_ptr<JellyfinClient> Get() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_client;
  }

  void Set(std::shared_ptr<JellyfinClient> client) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_client.swap(client);
    lock.unlock();
    // The previous client is released here, outside the lock.
  }

 private:
  mutable std::mutex m_mutex;  // guards m_client only; never held during a request
  std::shared_ptr<JellyfinClient> m_client;
};

}  // namespace tunora::jellyfin
