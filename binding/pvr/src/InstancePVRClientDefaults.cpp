// The answers of an instance that does not offer an operation: an error
// (PVR_ERROR_UNSUPPORTED) for the operations that report one, so that the host
// sees "not supported" rather than an empty success; "nothing" for the stream
// calls.

#include "mivu/pvr/InstancePVRClient.h"

namespace mivu::addon {

// The string is left as it came. HandOverText passes the error on without allocating, so the host
// gets no text to free.
PVR_ERROR CInstancePVRClient::GetBackendHostname(std::string&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::GetConnectionString(std::string&) { return PVR_ERROR_UNSUPPORTED; }
// Neither figure is written, so the caller's two variables keep their old values and mean nothing
// after this answer.
PVR_ERROR CInstancePVRClient::GetDriveSpace(uint64_t&, uint64_t&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::CallSettingsMenuHook(const PVRMenuhook&) {
  return PVR_ERROR_UNSUPPORTED;
}
// The amount is not set to 0: a caller that ignores the result would read whatever its variable
// held.
PVR_ERROR CInstancePVRClient::GetProvidersAmount(int&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::GetProviders(PVRProvidersResultSet&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::GetChannelsAmount(int&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::GetChannels(bool, PVRChannelsResultSet&) {
  return PVR_ERROR_UNSUPPORTED;
}
// An override has to return PVR_ERROR_NONE as well as fill the vector: HandOverList ignores the
// entries under any other result.
PVR_ERROR CInstancePVRClient::GetChannelStreamProperties(const PVRChannel&, PVR_SOURCE,
                                                         std::vector<PVRStreamProperty>&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::GetSignalStatus(int, PVRSignalStatus&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::GetDescrambleInfo(int, PVRDescrambleInfo&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::GetChannelGroupsAmount(int&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::GetChannelGroups(bool, PVRChannelGroupsResultSet&) {
  return PVR_ERROR_UNSUPPORTED;
}
// Groups and their members are fetched by separate calls, so an add-on that overrides
// GetChannelGroups should override this one too; otherwise the request for members still ends in
// this error.
PVR_ERROR CInstancePVRClient::GetChannelGroupMembers(const PVRChannelGroup&,
                                                     PVRChannelGroupMembersResultSet&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::DeleteChannel(const PVRChannel&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::RenameChannel(const PVRChannel&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::OpenDialogChannelSettings(const PVRChannel&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::OpenDialogChannelAdd(const PVRChannel&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::OpenDialogChannelScan() { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::CallChannelMenuHook(const PVRMenuhook&, const PVRChannel&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::GetEPGForChannel(int, int64_t, int64_t, PVREPGTagsResultSet&) {
  return PVR_ERROR_UNSUPPORTED;
}
// The flag is left unwritten, so the caller must look at the result first; the flag alone would
// show only an older value.
PVR_ERROR CInstancePVRClient::IsEPGTagRecordable(const PVREPGTag&, bool&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::IsEPGTagPlayable(const PVREPGTag&, bool&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::GetEPGTagEdl(const PVREPGTag&, std::vector<PVREDLEntry>&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::GetEPGTagStreamProperties(const PVREPGTag&,
                                                        std::vector<PVRStreamProperty>&) {
  return PVR_ERROR_UNSUPPORTED;
}
// The limit is dropped and not kept anywhere, so an override that limits its guide must store the
// number itself.
PVR_ERROR CInstancePVRClient::SetEPGMaxPastDays(int) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::SetEPGMaxFutureDays(int) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::CallEPGMenuHook(const PVRMenuhook&, const PVREPGTag&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::GetRecordingsAmount(bool, int&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::GetRecordings(bool, PVRRecordingsResultSet&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::DeleteRecording(const PVRRecording&) { return PVR_ERROR_UNSUPPORTED; }
// Deleting, restoring and emptying the trash have separate defaults; overriding DeleteRecording
// alone leaves the other two unsupported.
PVR_ERROR CInstancePVRClient::UndeleteRecording(const PVRRecording&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::DeleteAllRecordingsFromTrash() { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::RenameRecording(const PVRRecording&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::SetRecordingLifetime(const PVRRecording&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::SetRecordingPlayCount(const PVRRecording&, int) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::SetRecordingLastPlayedPosition(const PVRRecording&, int) {
  return PVR_ERROR_UNSUPPORTED;
}
// Reading a position and setting it have separate defaults. An add-on that stores positions should
// override both, or what was written cannot be read back.
PVR_ERROR CInstancePVRClient::GetRecordingLastPlayedPosition(const PVRRecording&, int&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::GetRecordingEdl(const PVRRecording&, std::vector<PVREDLEntry>&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::GetRecordingSize(const PVRRecording&, int64_t&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::GetRecordingStreamProperties(const PVRRecording&,
                                                           std::vector<PVRStreamProperty>&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::CallRecordingMenuHook(const PVRMenuhook&, const PVRRecording&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::GetTimerTypes(std::vector<PVRTimerType>&) {
  return PVR_ERROR_UNSUPPORTED;
}
// The amount and the list come from separate calls, so an override of one belongs with an override
// of the other.
PVR_ERROR CInstancePVRClient::GetTimersAmount(int&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::GetTimers(PVRTimersResultSet&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::AddTimer(const PVRTimer&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::DeleteTimer(const PVRTimer&, bool) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::UpdateTimer(const PVRTimer&) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::CallTimerMenuHook(const PVRMenuhook&, const PVRTimer&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::OnSystemSleep() { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::OnSystemWake() { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::OnPowerSavingActivated() { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::OnPowerSavingDeactivated() { return PVR_ERROR_UNSUPPORTED; }
bool CInstancePVRClient::OpenLiveStream(const PVRChannel&) { return false; }
void CInstancePVRClient::CloseLiveStream() {}
// No byte is written to the buffer, and 0 says so; a caller must go by the returned count and not
// by the buffer size it passed in.
int CInstancePVRClient::ReadLiveStream(unsigned char*, unsigned int) { return 0; }
// 0 is a plain position and not a negative error value, so this answer alone does not show that
// seeking is unsupported; CanSeekStream does.
int64_t CInstancePVRClient::SeekLiveStream(int64_t, int) { return 0; }
int64_t CInstancePVRClient::LengthLiveStream() { return 0; }
PVR_ERROR CInstancePVRClient::GetStreamProperties(std::vector<PVRStreamProperties>&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::StreamClosed() { return PVR_ERROR_UNSUPPORTED; }
// Null means that there is no packet, so a caller has to check the pointer before reading it.
DEMUX_PACKET* CInstancePVRClient::DemuxRead() { return nullptr; }
// The demux calls without a result have nothing to do here, since the default DemuxRead gives out
// no packet that would have to be reset, aborted or flushed.
void CInstancePVRClient::DemuxReset() {}
void CInstancePVRClient::DemuxAbort() {}
void CInstancePVRClient::DemuxFlush() {}
void CInstancePVRClient::SetSpeed(int) {}
void CInstancePVRClient::FillBuffer(bool) {}
bool CInstancePVRClient::SeekTime(double, bool, double&) { return false; }
// The int64_t reference carries the number that the later recorded stream calls take. It is not
// written on false, so there is none to pass to them.
bool CInstancePVRClient::OpenRecordedStream(const PVRRecording&, int64_t&) { return false; }
void CInstancePVRClient::CloseRecordedStream(int64_t) {}
int CInstancePVRClient::ReadRecordedStream(int64_t, unsigned char*, unsigned int) { return 0; }
int64_t CInstancePVRClient::SeekRecordedStream(int64_t, int64_t, int) { return 0; }
int64_t CInstancePVRClient::LengthRecordedStream(int64_t) { return 0; }
// Unlike IsRealTimeStream, which answers a plain false, this one reports an error and leaves the
// flag unwritten.
PVR_ERROR CInstancePVRClient::IsRecordedStreamRealTime(int64_t, bool&) {
  return PVR_ERROR_UNSUPPORTED;
}
PVR_ERROR CInstancePVRClient::PauseRecordedStream(int64_t, bool) { return PVR_ERROR_UNSUPPORTED; }
PVR_ERROR CInstancePVRClient::GetRecordedStreamTimes(int64_t, PVRStreamTimes&) {
  return PVR_ERROR_UNSUPPORTED;
}
// This answer fits the empty PauseStream below. An add-on that overrides one needs the other too,
// or a pause would be announced and not carried out.
bool CInstancePVRClient::CanPauseStream() { return false; }
bool CInstancePVRClient::CanSeekStream() { return false; }
void CInstancePVRClient::PauseStream(bool) {}
bool CInstancePVRClient::IsRealTimeStream() { return false; }
PVR_ERROR CInstancePVRClient::GetStreamTimes(PVRStreamTimes&) { return PVR_ERROR_UNSUPPORTED; }
// The size is not written, so a caller that has put a chunk size of its own in the variable keeps
// it.
PVR_ERROR CInstancePVRClient::GetStreamReadChunkSize(int&) { return PVR_ERROR_UNSUPPORTED; }

}  // namespace mivu::addon
