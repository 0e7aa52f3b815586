#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tunora/ChannelGroups.h"
#include "tunora/Channels.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/jellyfin/tests/JellyfinTestBed.h"
#include "tunora/utilities/tests/ManualClock.h"

namespace tunora::jellyfin::testing {

// Wall time of the tests: 2024-01-02T12:00:00Z.
inline constexpr std::time_t kNoon = 1704196800;

// The fake server, its clock at kNoon, with two channels and a guide around
// kNoon, a stored login of the plain user, the channels loaded into the
// instance's tables, and a recording manager on a clock the test moves.
class RecordingManagerTestBed : public JellyfinTestBed {
 protected:
  RecordingManagerTestBed();

  // A programme of channel "One" or "Two" starting `start` seconds after
  // kNoon, one hour long; returns its id.
  std::string AddProgram(const std::string& channel, const std::string& name, std::time_t start);
  // A manager like the instance makes it, on a client of the stored login.
  std::shared_ptr<JellyfinRecordingManager> MakeManager();
  // The unique id the channel table gave the channel named so.
  int ChannelUid(const std::string& name) const;

  // The lists as the host receives them through its result sets.
  static std::vector<mivu::addon::PVRTimer> Timers(const JellyfinRecordingManager& manager);
  static std::vector<mivu::addon::PVRRecording> Recordings(const JellyfinRecordingManager& manager);
  // The channel's guide around kNoon, loaded as the host asks for it.
  std::vector<mivu::addon::PVREPGTag> GuideEntries(const std::string& channel);

  fakejellyfin::LiveTvRecordings& ServerRecordings() { return Server().State().Recordings(); }

  std::shared_ptr<utilities::testing::ManualClock> m_wallClock =
      std::make_shared<utilities::testing::ManualClock>(kNoon);
  std::shared_ptr<InstanceSettings> m_settings;
  std::shared_ptr<JellyfinClient> m_client;
  std::shared_ptr<JellyfinChannelLoader> m_loader;
  std::string m_channelOne;
  std::string m_channelTwo;

 private:
  Channels m_channels{nullptr};
  ChannelGroups m_groups{m_channels, nullptr};
};

}  // namespace tunora::jellyfin::testing
