#pragma once

// A PVR instance for the tests that overrides every operation: each one logs
// "spy: <operation> <arguments>" and answers with values the tests know. The
// instance setting "mode" steers the list answers and failures:
//   "fill"             lists get two entries, the answer is PVR_ERROR_NONE
//   "empty"            lists stay empty, the answer is PVR_ERROR_NONE
//   "error-after-fill" one entry is added, then PVR_ERROR_BACKEND is answered
//   "throw"            every operation throws
// The setting "streams" sets how many elementary streams GetStreamProperties
// gives (default 2); the setting "notify" reports a connection state (on the
// calling thread and on a thread of its own) and asks for every refresh.

#include <mutex>
#include <string>
#include <vector>

#include "mivu/pvr/InstancePVRClient.h"

namespace spy {

using namespace mivu::addon;

class SpyInstance : public CInstancePVRClient {
 public:
  explicit SpyInstance(const IInstanceInfo& info) : CInstancePVRClient(info) {}

  ADDON_STATUS SetInstanceSetting(const std::string& name, const CSettingValue& value) override;

  PVR_ERROR GetCapabilities(PVRCapabilities& capabilities) override;
  PVR_ERROR GetBackendName(std::string& name) override;
  PVR_ERROR GetBackendVersion(std::string& version) override;
  PVR_ERROR GetBackendHostname(std::string& hostname) override;
  PVR_ERROR GetConnectionString(std::string& connection) override;
  PVR_ERROR GetDriveSpace(uint64_t& total, uint64_t& used) override;
  PVR_ERROR CallSettingsMenuHook(const PVRMenuhook& menuhook) override;
  PVR_ERROR GetProvidersAmount(int& amount) override;
  PVR_ERROR GetProviders(PVRProvidersResultSet& results) override;
  PVR_ERROR GetChannelsAmount(int& amount) override;
  PVR_ERROR GetChannels(bool radio, PVRChannelsResultSet& results) override;
  PVR_ERROR GetChannelStreamProperties(const PVRChannel& channel, PVR_SOURCE source,
                                       std::vector<PVRStreamProperty>& properties) override;
  PVR_ERROR GetSignalStatus(int channelUid, PVRSignalStatus& status) override;
  PVR_ERROR GetDescrambleInfo(int channelUid, PVRDescrambleInfo& info) override;
  PVR_ERROR GetChannelGroupsAmount(int& amount) override;
  PVR_ERROR GetChannelGroups(bool radio, PVRChannelGroupsResultSet& results) override;
  PVR_ERROR GetChannelGroupMembers(const PVRChannelGroup& group,
                                   PVRChannelGroupMembersResultSet& results) override;
  PVR_ERROR DeleteChannel(const PVRChannel& channel) override;
  PVR_ERROR RenameChannel(const PVRChannel& channel) override;
  PVR_ERROR OpenDialogChannelSettings(const PVRChannel& channel) override;
  PVR_ERROR OpenDialogChannelAdd(const PVRChannel& channel) override;
  PVR_ERROR OpenDialogChannelScan() override;
  PVR_ERROR CallChannelMenuHook(const PVRMenuhook& menuhook, const PVRChannel& channel) override;
  PVR_ERROR GetEPGForChannel(int channelUid, int64_t start, int64_t end,
                             PVREPGTagsResultSet& results) override;
  PVR_ERROR IsEPGTagRecordable(const PVREPGTag& tag, bool& recordable) override;
  PVR_ERROR IsEPGTagPlayable(const PVREPGTag& tag, bool& playable) override;
  PVR_ERROR GetEPGTagEdl(const PVREPGTag& tag, std::vector<PVREDLEntry>& edl) override;
  PVR_ERROR GetEPGTagStreamProperties(const PVREPGTag& tag,
                                      std::vector<PVRStreamProperty>& properties) override;
  PVR_ERROR SetEPGMaxPastDays(int pastDays) override;
  PVR_ERROR SetEPGMaxFutureDays(int futureDays) override;
  PVR_ERROR CallEPGMenuHook(const PVRMenuhook& menuhook, const PVREPGTag& tag) override;
  PVR_ERROR GetRecordingsAmount(bool deleted, int& amount) override;
  PVR_ERROR GetRecordings(bool deleted, PVRRecordingsResultSet& results) override;
  PVR_ERROR DeleteRecording(const PVRRecording& recording) override;
  PVR_ERROR UndeleteRecording(const PVRRecording& recording) override;
  PVR_ERROR DeleteAllRecordingsFromTrash() override;
  PVR_ERROR RenameRecording(const PVRRecording& recording) override;
  PVR_ERROR SetRecordingLifetime(const PVRRecording& recording) override;
  PVR_ERROR SetRecordingPlayCount(const PVRRecording& recording, int count) override;
  PVR_ERROR SetRecordingLastPlayedPosition(const PVRRecording& recording, int position) override;
  PVR_ERROR GetRecordingLastPlayedPosition(const PVRRecording& recording, int& position) override;
  PVR_ERROR GetRecordingEdl(const PVRRecording& recording, std::vector<PVREDLEntry>& edl) override;
  PVR_ERROR GetRecordingSize(const PVRRecording& recording, int64_t& size) override;
  PVR_ERROR GetRecordingStreamProperties(const PVRRecording& recording,
                                         std::vector<PVRStreamProperty>& properties) override;
  PVR_ERROR CallRecordingMenuHook(const PVRMenuhook& menuhook,
                                  const PVRRecording& recording) override;
  PVR_ERROR GetTimerTypes(std::vector<PVRTimerType>& types) override;
  PVR_ERROR GetTimersAmount(int& amount) override;
  PVR_ERROR GetTimers(PVRTimersResultSet& results) override;
  PVR_ERROR AddTimer(const PVRTimer& timer) override;
  PVR_ERROR DeleteTimer(const PVRTimer& timer, bool forceDelete) override;
  PVR_ERROR UpdateTimer(const PVRTimer& timer) override;
  PVR_ERROR CallTimerMenuHook(const PVRMenuhook& menuhook, const PVRTimer& timer) override;
  PVR_ERROR OnSystemSleep() override;
  PVR_ERROR OnSystemWake() override;
  PVR_ERROR OnPowerSavingActivated() override;
  PVR_ERROR OnPowerSavingDeactivated() override;
  bool OpenLiveStream(const PVRChannel& channel) override;
  void CloseLiveStream() override;
  int ReadLiveStream(unsigned char* buffer, unsigned int size) override;
  int64_t SeekLiveStream(int64_t position, int whence) override;
  int64_t LengthLiveStream() override;
  PVR_ERROR GetStreamProperties(std::vector<PVRStreamProperties>& streams) override;
  PVR_ERROR StreamClosed() override;
  DEMUX_PACKET* DemuxRead() override;
  void DemuxReset() override;
  void DemuxAbort() override;
  void DemuxFlush() override;
  void SetSpeed(int speed) override;
  void FillBuffer(bool mode) override;
  bool SeekTime(double time, bool backwards, double& startpts) override;
  bool OpenRecordedStream(const PVRRecording& recording, int64_t& streamId) override;
  void CloseRecordedStream(int64_t streamId) override;
  int ReadRecordedStream(int64_t streamId, unsigned char* buffer, unsigned int size) override;
  int64_t SeekRecordedStream(int64_t streamId, int64_t position, int whence) override;
  int64_t LengthRecordedStream(int64_t streamId) override;
  PVR_ERROR IsRecordedStreamRealTime(int64_t streamId, bool& isRealTime) override;
  PVR_ERROR PauseRecordedStream(int64_t streamId, bool paused) override;
  PVR_ERROR GetRecordedStreamTimes(int64_t streamId, PVRStreamTimes& times) override;
  bool CanPauseStream() override;
  bool CanSeekStream() override;
  void PauseStream(bool paused) override;
  bool IsRealTimeStream() override;
  PVR_ERROR GetStreamTimes(PVRStreamTimes& times) override;
  PVR_ERROR GetStreamReadChunkSize(int& chunkSize) override;

 private:
  // Logs the operation and its arguments; throws in "throw" mode.
  void Called(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The answer of a list operation after `fill(n)` added n entries: two in
  // "fill" mode, none in "empty" mode, one and an error in "error-after-fill".
  template <class Fill>
  PVR_ERROR FillList(Fill&& fill);
  std::string Mode();
  void Notify();

  std::mutex m_mutex;
  std::string m_mode = "fill";
  int m_streams = 2;
};

}  // namespace spy
