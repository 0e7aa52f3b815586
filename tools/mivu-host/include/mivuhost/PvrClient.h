#pragma once

// The host's calls into one PVR instance, one per entry of the instance's
// call table. Records the host passes in stay the caller's; out-records are
// zero-filled before the call; records the add-on transfers or returns come
// back as host copies, and everything the add-on returned (texts, arrays,
// the texts and lists of filled records) is handed back to the add-on's
// free functions before the call returns. Out values are written only when
// the add-on answers PVR_ERROR_NONE.
//
// A call made from inside a call the add-on made to the host is refused
// (logged; PVR_ERROR_FAILURE or the call's "nothing" value).

#include <cstdint>
#include <string>
#include <vector>

#include "mivu/c-api/pvr.h"
#include "mivuhost/AddonInstance.h"
#include "mivuhost/PvrEvents.h"
#include "mivuhost/PvrRecordCopy.h"

namespace mivu::host {

class PvrClient {
 public:
  // `instance` must be a PVR instance the add-on created; it must outlive
  // this object.
  explicit PvrClient(AddonInstance& instance);
  // The same over a PVR kind record the host made itself (MakeRecord of the
  // PVR InstanceKind), e.g. for an instance object created in-process.
  explicit PvrClient(const AddonInstance_PVR* record);

  PvrEvents& Events() { return *m_events; }

  PVR_ERROR GetCapabilities(PvrRecordCopy<PVR_ADDON_CAPABILITIES>& capabilities);
  PVR_ERROR GetBackendName(std::string& name);
  PVR_ERROR GetBackendVersion(std::string& version);
  PVR_ERROR GetBackendHostname(std::string& hostname);
  PVR_ERROR GetConnectionString(std::string& connection);
  PVR_ERROR GetDriveSpace(uint64_t& total, uint64_t& used);
  PVR_ERROR CallSettingsMenuHook(const PVR_MENUHOOK& menuhook);
  PVR_ERROR GetChannelsAmount(int& amount);
  PVR_ERROR GetChannels(bool radio, PvrRecordCopies<PVR_CHANNEL>& channels);
  PVR_ERROR GetChannelStreamProperties(const PVR_CHANNEL& channel, PVR_SOURCE source,
                                       PvrRecordCopies<PVR_NAMED_VALUE>& properties);
  PVR_ERROR GetSignalStatus(int channelUid, PvrRecordCopy<PVR_SIGNAL_STATUS>& status);
  PVR_ERROR GetDescrambleInfo(int channelUid, PvrRecordCopy<PVR_DESCRAMBLE_INFO>& info);
  PVR_ERROR GetProvidersAmount(int& amount);
  PVR_ERROR GetProviders();
  PVR_ERROR GetChannelGroupsAmount(int& amount);
  PVR_ERROR GetChannelGroups(bool radio, PvrRecordCopies<PVR_CHANNEL_GROUP>& groups);
  PVR_ERROR GetChannelGroupMembers(const PVR_CHANNEL_GROUP& group,
                                   PvrRecordCopies<PVR_CHANNEL_GROUP_MEMBER>& members);
  PVR_ERROR DeleteChannel(const PVR_CHANNEL& channel);
  PVR_ERROR RenameChannel(const PVR_CHANNEL& channel);
  PVR_ERROR OpenDialogChannelSettings(const PVR_CHANNEL& channel);
  PVR_ERROR OpenDialogChannelAdd(const PVR_CHANNEL& channel);
  PVR_ERROR OpenDialogChannelScan();
  PVR_ERROR CallChannelMenuHook(const PVR_MENUHOOK& menuhook, const PVR_CHANNEL& channel);
  PVR_ERROR GetEPGForChannel(int channelUid, int64_t start, int64_t end,
                             PvrRecordCopies<EPG_TAG>& tags);
  PVR_ERROR IsEPGTagRecordable(const EPG_TAG& tag, bool& recordable);
  PVR_ERROR IsEPGTagPlayable(const EPG_TAG& tag, bool& playable);
  PVR_ERROR GetEPGTagEdl(const EPG_TAG& tag, std::vector<PVR_EDL_ENTRY>& edl);
  PVR_ERROR GetEPGTagStreamProperties(const EPG_TAG& tag,
                                      PvrRecordCopies<PVR_NAMED_VALUE>& properties);
  PVR_ERROR SetEPGMaxPastDays(int days);
  PVR_ERROR SetEPGMaxFutureDays(int days);
  PVR_ERROR CallEPGMenuHook(const PVR_MENUHOOK& menuhook, const EPG_TAG& tag);
  PVR_ERROR GetRecordingsAmount(bool deleted, int& amount);
  PVR_ERROR GetRecordings(bool deleted, PvrRecordCopies<PVR_RECORDING>& recordings);
  PVR_ERROR DeleteRecording(const PVR_RECORDING& recording);
  PVR_ERROR UndeleteRecording(const PVR_RECORDING& recording);
  PVR_ERROR DeleteAllRecordingsFromTrash();
  PVR_ERROR RenameRecording(const PVR_RECORDING& recording);
  PVR_ERROR SetRecordingLifetime(const PVR_RECORDING& recording);
  PVR_ERROR SetRecordingPlayCount(const PVR_RECORDING& recording, int count);
  PVR_ERROR SetRecordingLastPlayedPosition(const PVR_RECORDING& recording, int seconds);
  PVR_ERROR GetRecordingLastPlayedPosition(const PVR_RECORDING& recording, int& seconds);
  PVR_ERROR GetRecordingEdl(const PVR_RECORDING& recording, std::vector<PVR_EDL_ENTRY>& edl);
  PVR_ERROR GetRecordingSize(const PVR_RECORDING& recording, int64_t& size);
  PVR_ERROR GetRecordingStreamProperties(const PVR_RECORDING& recording,
                                         PvrRecordCopies<PVR_NAMED_VALUE>& properties);
  PVR_ERROR CallRecordingMenuHook(const PVR_MENUHOOK& menuhook, const PVR_RECORDING& recording);
  PVR_ERROR GetTimerTypes(PvrRecordCopies<PVR_TIMER_TYPE>& types);
  PVR_ERROR GetTimersAmount(int& amount);
  PVR_ERROR GetTimers(PvrRecordCopies<PVR_TIMER>& timers);
  PVR_ERROR AddTimer(const PVR_TIMER& timer);
  PVR_ERROR DeleteTimer(const PVR_TIMER& timer, bool force);
  PVR_ERROR UpdateTimer(const PVR_TIMER& timer);
  PVR_ERROR CallTimerMenuHook(const PVR_MENUHOOK& menuhook, const PVR_TIMER& timer);
  PVR_ERROR OnSystemSleep();
  PVR_ERROR OnSystemWake();
  PVR_ERROR OnPowerSavingActivated();
  PVR_ERROR OnPowerSavingDeactivated();
  bool OpenLiveStream(const PVR_CHANNEL& channel);
  void CloseLiveStream();
  int ReadLiveStream(unsigned char* buffer, unsigned int size);
  int64_t SeekLiveStream(int64_t position, int whence);
  int64_t LengthLiveStream();
  bool OpenRecordedStream(const PVR_RECORDING& recording, int64_t& streamId);
  void CloseRecordedStream(int64_t streamId);
  int ReadRecordedStream(int64_t streamId, unsigned char* buffer, unsigned int size);
  int64_t SeekRecordedStream(int64_t streamId, int64_t position, int whence);
  int64_t LengthRecordedStream(int64_t streamId);
  PVR_ERROR IsRecordedStreamRealTime(int64_t streamId, bool& realTime);
  PVR_ERROR PauseRecordedStream(int64_t streamId, bool paused);
  PVR_ERROR GetRecordedStreamTimes(int64_t streamId, PVR_STREAM_TIMES& times);
  PVR_ERROR GetStreamProperties(PVR_STREAM_PROPERTIES& properties);
  PVR_ERROR StreamClosed();
  // The packet, or null, is the host's.
  DEMUX_PACKET* DemuxRead();
  void DemuxReset();
  void DemuxAbort();
  void DemuxFlush();
  void SetSpeed(int speed);
  void FillBuffer(bool mode);
  bool SeekTime(double time, bool backwards, double& startPts);
  bool CanPauseStream();
  void PauseStream(bool paused);
  bool CanSeekStream();
  bool IsRealTimeStream();
  PVR_ERROR GetStreamTimes(PVR_STREAM_TIMES& times);
  PVR_ERROR GetStreamReadChunkSize(int& chunkSize);

 private:
  // Whether the add-on may be called now; logs the refusal when not.
  bool MayCall(const char* what);
  template <class Result, class Call>
  Result Run(const char* what, Result refused, Call&& call);

  const AddonInstance_PVR* m_record;
  const PVR_ADDON_CALLBACKS* m_table;
  PvrEvents* m_events;
};

}  // namespace mivu::host
