/*
 * Keeps playback scenarios by item id, the last device profile it was given and the ids of open
 * live streams, all behind one mutex. Each method locks for its whole body and the getters return
 * copies, so a caller can keep a result while other threads change the state.
 */
#include "fakejellyfin/PlaybackState.h"

namespace fakejellyfin {

void PlaybackState::SetScenario(const std::string& itemId, PlaybackScenario scenario) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_scenarios[itemId] = std::move(scenario);
}

std::optional<PlaybackScenario> PlaybackState::Scenario(const std::string& itemId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_scenarios.find(itemId);
  if (found == m_scenarios.end()) return std::nullopt;
  return found->second;
}

void PlaybackState::SetLastDeviceProfile(const Json::Value& profile) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lastDeviceProfile = profile;
}

Json::Value PlaybackState::LastDeviceProfile() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lastDeviceProfile;
}

void PlaybackState::OpenLiveStream(const std::string& liveStreamId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_openLiveStreams.insert(liveStreamId);
}

// True only when the id was open: a second close of the same id reports false.
bool PlaybackState::CloseLiveStream(const std::string& liveStreamId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_openLiveStreams.erase(liveStreamId) > 0;
}

std::set<std::string> PlaybackState::OpenLiveStreams() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_openLiveStreams;
}

}  // namespace fakejellyfin
