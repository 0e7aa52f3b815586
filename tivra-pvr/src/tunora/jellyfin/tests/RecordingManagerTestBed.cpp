#include "tunora/jellyfin/tests/RecordingManagerTestBed.h"

#include <mivu/c-api/pvr.h>

namespace tunora::jellyfin::testing {

namespace {

// The host's side of the two result sets: copies of what the add-on hands over.
struct Lists {
  std::vector<mivu::addon::PVRTimer> timers;
  std::vector<mivu::addon::PVRRecording> recordings;
  std::vector<mivu::addon::PVREPGTag> tags;
};

void TakeTimer(void* host, PVR_HANDLE, const PVR_TIMER* record) {
  const mivu::addon::PVRTimer borrowed(record);
  static_cast<Lists*>(host)->timers.push_back(borrowed);
}

void TakeRecording(void* host, PVR_HANDLE, const PVR_RECORDING* record) {
  const mivu::addon::PVRRecording borrowed(record);
  static_cast<Lists*>(host)->recordings.push_back(borrowed);
}

void TakeTag(void* host, PVR_HANDLE, const EPG_TAG* record) {
  const mivu::addon::PVREPGTag borrowed(record);
  static_cast<Lists*>(host)->tags.push_back(borrowed);
}

template <class ResultSet, class Fill>
Lists Collect(Fill&& fill) {
  Lists lists;
  PVR_HOST_CALLBACKS toHost{};
  toHost.host_instance = &lists;
  toHost.transfer_timer_entry = TakeTimer;
  toHost.transfer_recording_entry = TakeRecording;
  toHost.transfer_epg_entry = TakeTag;
  AddonInstance_PVR instance{};
  instance.to_host = &toHost;
  ResultSet results(&instance, nullptr);
  fill(results);
  return lists;
}

}  // namespace

RecordingManagerTestBed::RecordingManagerTestBed() {
  StoreLogin(kUserName);
  Server().State().SetNow(kNoon);
  m_channelOne = Server().State().Guide().AddChannel({"", "One", "1", ""});
  m_channelTwo = Server().State().Guide().AddChannel({"", "Two", "2", ""});
  m_settings = MakeSettings();
  m_client = std::make_shared<JellyfinClient>(m_settings, m_clock);
  m_loader = std::make_shared<JellyfinChannelLoader>(m_client, m_settings);
  m_channels = Channels(m_settings);
  m_channels.Init();
  m_groups.Init();
  EXPECT_TRUE(m_loader->LoadChannels(m_channels, m_groups));
}

std::string RecordingManagerTestBed::AddProgram(const std::string& channel, const std::string& name,
                                                std::time_t start) {
  fakejellyfin::LiveTvProgram program;
  program.channelId = channel == "One" ? m_channelOne : m_channelTwo;
  program.name = name;
  program.start = kNoon + start;
  program.end = kNoon + start + 3600;
  return Server().State().Guide().AddProgram(program);
}

std::shared_ptr<JellyfinRecordingManager> RecordingManagerTestBed::MakeManager() {
  return std::make_shared<JellyfinRecordingManager>(m_client, m_loader, m_settings, m_wallClock);
}

int RecordingManagerTestBed::ChannelUid(const std::string& name) const {
  for (const data::Channel& channel : m_channels.GetChannelsList())
    if (channel.channelName == name) return channel.uniqueId;
  ADD_FAILURE() << "no channel " << name;
  return 0;
}

std::vector<mivu::addon::PVRTimer> RecordingManagerTestBed::Timers(const JellyfinRecordingManager& manager) {
  return Collect<mivu::addon::PVRTimersResultSet>([&](auto& results) { manager.GetTimers(results); }).timers;
}

std::vector<mivu::addon::PVRRecording> RecordingManagerTestBed::Recordings(const JellyfinRecordingManager& manager) {
  return Collect<mivu::addon::PVRRecordingsResultSet>([&](auto& results) { manager.GetRecordings(results); })
      .recordings;
}

std::vector<mivu::addon::PVREPGTag> RecordingManagerTestBed::GuideEntries(const std::string& channel) {
  return Collect<mivu::addon::PVREPGTagsResultSet>([&](auto& results) {
           m_loader->LoadEpg(ChannelUid(channel), kNoon - 86400, kNoon + 86400, results);
         }).tags;
}

}  // namespace tunora::jellyfin::testing
