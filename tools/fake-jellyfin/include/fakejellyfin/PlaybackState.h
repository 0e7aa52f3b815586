#pragma once

#include <json/value.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace fakejellyfin {

// How the server answers a PlaybackInfo request for one item. Empty texts
// are members left out of the answer.
struct PlaybackScenario {
  bool noMediaSources = false;  // "MediaSources" is an empty list
  std::string errorCode;        // a refusal: this "ErrorCode", the media sources kept
  std::string mediaSourceId;
  std::string path;
  std::string transcodingUrl;
  std::string liveStreamId;
  std::string playSessionId;
  std::optional<int64_t> bitrate;
  bool supportsDirectPlay = false;
  // A finished recording's file on the server: neither endless nor remote.
  bool localFile = false;
};

// PlaybackInfo scenarios per item, the device profile last received and
// the live streams opened and closed. Thread-safe; accessors return copies.
class PlaybackState {
 public:
  void SetScenario(const std::string& itemId, PlaybackScenario scenario);
  std::optional<PlaybackScenario> Scenario(const std::string& itemId) const;

  void SetLastDeviceProfile(const Json::Value& profile);
  // Null before the first PlaybackInfo request.
  Json::Value LastDeviceProfile() const;

  void OpenLiveStream(const std::string& liveStreamId);
  // False when no such stream is open.
  bool CloseLiveStream(const std::string& liveStreamId);
  std::set<std::string> OpenLiveStreams() const;

 private:
  mutable std::mutex m_mutex;
  std::map<std::string, PlaybackScenario> m_scenarios;
  Json::Value m_lastDeviceProfile;
  std::set<std::string> m_openLiveStreams;
};

}  // namespace fakejellyfin
