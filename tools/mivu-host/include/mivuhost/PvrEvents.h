#pragma once

// What a PVR instance told the host on its own initiative: connection states
// and requests to refresh the host's view. One object per instance, reached
// through the instance's to-host table. Thread-safe: the add-on reports from
// any of its threads.

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mivu/c-api/pvr.h"

namespace mivu::host {

class Host;

struct PvrConnectionReport {
  std::string connection;
  PVR_CONNECTION_STATE state;
  std::string message;
  // The add-on thread that reported.
  std::thread::id thread;
};

enum class PvrRefresh { Channels, ChannelGroups, Epg, Recordings, Timers };

class PvrEvents {
 public:
  explicit PvrEvents(Host& host) : m_host(host) {}

  PvrEvents(const PvrEvents&) = delete;
  PvrEvents& operator=(const PvrEvents&) = delete;

  Host& GetHost() { return m_host; }

  void AddConnectionState(PvrConnectionReport report);
  void AddRefresh(PvrRefresh what);
  void AddEpgRefresh(uint32_t channelUid);

  std::vector<PvrConnectionReport> ConnectionStates() const;
  int RefreshCount(PvrRefresh what) const;
  // The channel ids of the guide refresh requests, in order.
  std::vector<uint32_t> EpgRefreshChannels() const;

 private:
  Host& m_host;
  mutable std::mutex m_mutex;
  std::vector<PvrConnectionReport> m_states;
  int m_refreshCounts[5] = {};
  std::vector<uint32_t> m_epgChannels;
};

}  // namespace mivu::host
