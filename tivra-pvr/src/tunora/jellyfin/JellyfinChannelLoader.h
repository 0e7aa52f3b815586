#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tunora/InstanceSettings.h"
#include "tunora/jellyfin/JellyfinClient.h"

namespace tunora {
class ChannelGroups;
class Channels;
}  // namespace tunora

namespace tunora::jellyfin {

// Turns the server's live-TV channels into the instance's channel and group
// tables, enriched by the reference playlist, and keeps the maps between
// server ids and the host's unique ids that the guide, timers and
// recordings use.
//
// Safe from any thread: the map lock guards the three id maps, the client
// lock the client pointer; neither is held during a request. A caller that
// holds the recording manager's data lock may call the look-ups (that lock
// is always taken first).
class JellyfinChannelLoader {
 public:
  JellyfinChannelLoader(std::shared_ptr<JellyfinClient> client, std::shared_ptr<InstanceSettings> settings);

  JellyfinChannelLoader(const JellyfinChannelLoader&) = delete;
  JellyfinChannelLoader& operator=(const JellyfinChannelLoader&) = delete;

  // The client of a new connection.
  void SetClient(std::shared_ptr<JellyfinClient> client);

  // Fills the empty, initialised tables from the server. False, with both
  // tables marked failed, when there is no client, no usable answer or an
  // answer of an unexpected shape; the id maps then keep the last good
  // load. An empty channel list is a success with empty tables that leaves
  // the id maps as they were.
  bool LoadChannels(Channels& channels, ChannelGroups& groups);

  // The look-ups answer from the last successful load; empty text or 0 when
  // the key is unknown.
  std::string GetJellyfinId(int channelUid) const;
  std::string GetJellyfinProgramId(uint32_t broadcastUid) const;
  int GetChannelUid(const std::string& jellyfinId) const;

 private:
  bool LoadChannelsInternal(Channels& channels, ChannelGroups& groups);
  std::shared_ptr<JellyfinClient> Client() const;

  mutable std::mutex m_mapMutex;
  std::map<std::string, int> m_jellyfinIdToUid;
  std::map<int, std::string> m_uidToJellyfinId;
  std::map<uint32_t, std::string> m_programUidToId;

  mutable std::mutex m_clientMutex;
  std::shared_ptr<JellyfinClient> m_client;
  const std::shared_ptr<InstanceSettings> m_settings;
};

}  // namespace tunora::jellyfin
