/*
 * Collects, under one mutex, the connection states and refresh requests that the PVR callbacks
 * report. Readers get copies, so a caller can walk a list while a callback on another thread
 * appends to it.
 */
#include "mivuhost/PvrEvents.h"

namespace mivu::host {

void PvrEvents::AddConnectionState(PvrConnectionReport report) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_states.push_back(std::move(report));
}

void PvrEvents::AddRefresh(PvrRefresh what) {
  std::lock_guard<std::mutex> lock(m_mutex);
  ++m_refreshCounts[static_cast<int>(what)];
}

// Duplicates are kept: two calls for channel 5 raise the Epg count by 2 and list 5 twice.
void PvrEvents::AddEpgRefresh(uint32_t channelUid) {
  std::lock_guard<std::mutex> lock(m_mutex);
  ++m_refreshCounts[static_cast<int>(PvrRefresh::Epg)];
  m_epgChannels.push_back(channelUid);
}

std::vector<PvrConnectionReport> PvrEvents::ConnectionStates() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_states;
}

int PvrEvents::RefreshCount(PvrRefresh what) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_refreshCounts[static_cast<int>(what)];
}

std::vector<uint32_t> PvrEvents::EpgRefreshChannels() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_epgChannels;
}

}  // namespace mivu::host
