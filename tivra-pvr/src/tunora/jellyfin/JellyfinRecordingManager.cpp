// JellyfinRecordingManager: construction, the client and channel table, the
// user-stop marks, and the date and id values shared with the guide.
#include "tunora/jellyfin/JellyfinRecordingManager.h"

#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JellyfinClient.h"

namespace tunora::jellyfin {

JellyfinRecordingManager::JellyfinRecordingManager(std::shared_ptr<JellyfinClient> client,
                                                   std::shared_ptr<JellyfinChannelLoader> channelLoader,
                                                   std::shared_ptr<InstanceSettings> settings,
                                                   std::shared_ptr<utilities::Clock> clock)
    : m_channelLoader(std::move(channelLoader)), m_settings(std::move(settings)), m_clock(std::move(clock)) {
  // The first client goes in through the same Set that SetClient uses for later ones, so Client()
  // reads both the same way.
  m_client.Set(std::move(client));
}

JellyfinRecordingManager::~JellyfinRecordingManager() = default;

void JellyfinRecordingManager::SetClient(std::shared_ptr<JellyfinClient> client) { m_client.Set(std::move(client)); }

// Takes the data lock because m_channelLookup is one of the members that lock guards.
void JellyfinRecordingManager::SetChannelLookup(ChannelLookup lookup) {
  std::lock_guard<std::mutex> lock(m_dataMutex);
  m_channelLookup = std::move(lookup);
}

// Hands out a shared pointer by value, so an operation keeps its client alive even when SetClient
// swaps in another one meanwhile.
std::shared_ptr<JellyfinClient> JellyfinRecordingManager::Client() const { return m_client.Get(); }

void JellyfinRecordingManager::MarkUserStopped(const std::string& key) {
  if (key.empty()) return;
  // A second mark for the same key overwrites the first and restarts its 300 seconds: marked at
  // 1000 and again at 1200, it counts until 1500. The clock is read before locking, which keeps
  // the lock to the map write.
  const int64_t now = Now();
  std::lock_guard<std::mutex> lock(m_dataMutex);
  m_userStopped[key] = now;
}

// The guide computes these values; timers and recordings must match it.
std::string JellyfinRecordingManager::FormatIso8601(time_t t) { return JellyfinChannelLoader::FormatIso8601(t); }

time_t JellyfinRecordingManager::ParseIso8601(const std::string& text) {
  return JellyfinChannelLoader::ParseIso8601(text);
}

// The id has 31 bits, so it fits a non-negative int and the cast loses nothing.
int JellyfinRecordingManager::GenerateUid(const std::string& text) {
  return static_cast<int>(JellyfinChannelLoader::GenerateUid(text));
}

}  // namespace tunora::jellyfin
