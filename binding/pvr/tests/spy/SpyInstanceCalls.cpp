// The spy's single-answer operations: each logs its arguments and answers a
// value the tests know.

#include <cstring>

#include "SpyInstance.h"

namespace spy {

namespace {
// Answers PVR calls with fixed or simply derived values after logging them, so a test can check
// both the arguments that arrived and the results that came back. Each operation calls Called()
// first; in "throw" mode that call throws, so no out parameter has been written by then. Nothing
// is stored between calls: a setter's value is logged and forgotten, and a getter's answer doesn't
// depend on it. L() casts int64_t for the log, because %lld needs long long and int64_t is plain
// long on some platforms, which the format check on Called() would report.
long long L(int64_t value) { return static_cast<long long>(value); }
}  // namespace

// Two flags go through the wrapper's setters, while the lifetime list is written straight into the
// C record behind it.
PVR_ERROR SpyInstance::GetCapabilities(PVRCapabilities& capabilities) {
  Called("GetCapabilities");
  capabilities.SetSupportsEPG(true);
  capabilities.SetSupportsRecordingsDelete(true);
  PVR_ADDON_CAPABILITIES& record = *capabilities.GetCStructure();
  // Has to equal the number of elements in the array below, since a bare pointer carries no
  // length.
  record.recordings_lifetime_values_count = 1;
  // The array and its text are both heap allocated and are handed over to the record; nothing here
  // frees them. An array from new[] has to be released with delete[].
  record.recordings_lifetime_values =
      new PVR_ATTRIBUTE_INT_VALUE[1]{{7, 0, heap_text::Copy("A week")}};
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetBackendName(std::string& name) {
  Called("GetBackendName");
  name = "Spy Backend";
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetBackendVersion(std::string& version) {
  Called("GetBackendVersion");
  version = "1.2.3";
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetBackendHostname(std::string& hostname) {
  Called("GetBackendHostname");
  hostname = "spy.local";
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetConnectionString(std::string& connection) {
  Called("GetConnectionString");
  connection = "spy-connection";
  return PVR_ERROR_NONE;
}

// Two different values, so that swapped out parameters show up in a test.
PVR_ERROR SpyInstance::GetDriveSpace(uint64_t& total, uint64_t& used) {
  Called("GetDriveSpace");
  total = 1000;
  used = 250;
  return PVR_ERROR_NONE;
}

// Logs three fields of the hook, where the other menu hook calls log the hook id and the item it
// was used on.
PVR_ERROR SpyInstance::CallSettingsMenuHook(const PVRMenuhook& menuhook) {
  Called("CallSettingsMenuHook hook=%u string=%u category=%u", menuhook.GetHookId(),
         menuhook.GetLocalizedStringId(), menuhook.GetCategory());
  return PVR_ERROR_NONE;
}

// The amount operations answer different numbers (providers 14, channels 11, groups 12, timers
// 13), so a call that reaches the wrong one is noticed.
PVR_ERROR SpyInstance::GetProvidersAmount(int& amount) {
  Called("GetProvidersAmount");
  amount = 14;
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetProviders(PVRProvidersResultSet&) {
  Called("GetProviders");
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetChannelsAmount(int& amount) {
  Called("GetChannelsAmount");
  amount = 11;
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetSignalStatus(int channelUid, PVRSignalStatus& status) {
  Called("GetSignalStatus uid=%d", channelUid);
  status.SetAdapterName("Spy Adapter");
  status.SetAdapterStatus("locked");
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetDescrambleInfo(int channelUid, PVRDescrambleInfo& info) {
  Called("GetDescrambleInfo uid=%d", channelUid);
  // A reference, not a copy: the writes below must land in the record that info wraps.
  PVR_DESCRAMBLE_INFO& record = *info.GetCStructure();
  record.ca_id = 0x0d05;
  // The text fields are set through heap_text::Replace and not by assigning the literals, in line
  // with the heap copy made in GetCapabilities.
  heap_text::Replace(record.card_system, "spycard");
  heap_text::Replace(record.reader, "reader");
  heap_text::Replace(record.from, "from");
  heap_text::Replace(record.protocol, "protocol");
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetChannelGroupsAmount(int& amount) {
  Called("GetChannelGroupsAmount");
  amount = 12;
  return PVR_ERROR_NONE;
}

// Called() takes C varargs, so the name is passed as c_str() to suit %s. Should the getter return
// a temporary string, it still lives until the call has ended.
PVR_ERROR SpyInstance::DeleteChannel(const PVRChannel& channel) {
  Called("DeleteChannel uid=%u name=%s", channel.GetUniqueId(), channel.GetChannelName().c_str());
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::RenameChannel(const PVRChannel& channel) {
  Called("RenameChannel uid=%u name=%s", channel.GetUniqueId(), channel.GetChannelName().c_str());
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::OpenDialogChannelSettings(const PVRChannel& channel) {
  Called("OpenDialogChannelSettings uid=%u", channel.GetUniqueId());
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::OpenDialogChannelAdd(const PVRChannel& channel) {
  Called("OpenDialogChannelAdd uid=%u", channel.GetUniqueId());
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::OpenDialogChannelScan() {
  Called("OpenDialogChannelScan");
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::CallChannelMenuHook(const PVRMenuhook& menuhook, const PVRChannel& channel) {
  Called("CallChannelMenuHook hook=%u uid=%u", menuhook.GetHookId(), channel.GetUniqueId());
  return PVR_ERROR_NONE;
}

// Logs the title next to the id, so that a text field of the tag is checked as well as a number.
PVR_ERROR SpyInstance::IsEPGTagRecordable(const PVREPGTag& tag, bool& recordable) {
  Called("IsEPGTagRecordable id=%u title=%s", tag.GetUniqueBroadcastId(), tag.GetTitle().c_str());
  recordable = true;
  return PVR_ERROR_NONE;
}

// The value logged as season is what GetSeriesNumber() returns.
PVR_ERROR SpyInstance::IsEPGTagPlayable(const PVREPGTag& tag, bool& playable) {
  Called("IsEPGTagPlayable id=%u season=%d", tag.GetUniqueBroadcastId(), tag.GetSeriesNumber());
  playable = true;
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::SetEPGMaxPastDays(int pastDays) {
  Called("SetEPGMaxPastDays %d", pastDays);
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::SetEPGMaxFutureDays(int futureDays) {
  Called("SetEPGMaxFutureDays %d", futureDays);
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::CallEPGMenuHook(const PVRMenuhook& menuhook, const PVREPGTag& tag) {
  Called("CallEPGMenuHook hook=%u id=%u", menuhook.GetHookId(), tag.GetUniqueBroadcastId());
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetRecordingsAmount(bool deleted, int& amount) {
  Called("GetRecordingsAmount deleted=%d", deleted);
  // The answer depends on the flag, so a test can tell from the amount alone which list was asked
  // for: 21 for deleted recordings, 20 for the others.
  amount = deleted ? 21 : 20;
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::DeleteRecording(const PVRRecording& recording) {
  Called("DeleteRecording id=%s", recording.GetRecordingId().c_str());
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::UndeleteRecording(const PVRRecording& recording) {
  Called("UndeleteRecording id=%s", recording.GetRecordingId().c_str());
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::DeleteAllRecordingsFromTrash() {
  Called("DeleteAllRecordingsFromTrash");
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::RenameRecording(const PVRRecording& recording) {
  Called("RenameRecording id=%s title=%s", recording.GetRecordingId().c_str(),
         recording.GetTitle().c_str());
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::SetRecordingLifetime(const PVRRecording& recording) {
  Called("SetRecordingLifetime id=%s", recording.GetRecordingId().c_str());
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::SetRecordingPlayCount(const PVRRecording& recording, int count) {
  Called("SetRecordingPlayCount id=%s count=%d", recording.GetRecordingId().c_str(), count);
  return PVR_ERROR_NONE;
}

// The position is only logged; GetRecordingLastPlayedPosition doesn't give it back.
PVR_ERROR SpyInstance::SetRecordingLastPlayedPosition(const PVRRecording& recording, int position) {
  Called("SetRecordingLastPlayedPosition id=%s position=%d", recording.GetRecordingId().c_str(),
         position);
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetRecordingLastPlayedPosition(const PVRRecording& recording,
                                                      int& position) {
  Called("GetRecordingLastPlayedPosition id=%s", recording.GetRecordingId().c_str());
  // The same for every recording, whatever position was set before.
  position = 77;
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetRecordingSize(const PVRRecording& recording, int64_t& size) {
  Called("GetRecordingSize id=%s", recording.GetRecordingId().c_str());
  size = 123456789;
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::CallRecordingMenuHook(const PVRMenuhook& menuhook,
                                             const PVRRecording& recording) {
  Called("CallRecordingMenuHook hook=%u id=%s", menuhook.GetHookId(),
         recording.GetRecordingId().c_str());
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetTimersAmount(int& amount) {
  Called("GetTimersAmount");
  amount = 13;
  return PVR_ERROR_NONE;
}

// The number of custom values is read from the C structure, which shows whether the count survived
// the way into the wrapper.
PVR_ERROR SpyInstance::AddTimer(const PVRTimer& timer) {
  Called("AddTimer index=%u title=%s custom=%u", timer.GetClientIndex(), timer.GetTitle().c_str(),
         timer.GetCStructure()->custom_values_count);
  return PVR_ERROR_NONE;
}

// The bool is promoted to int in the varargs call, so %d prints force=1 or force=0.
PVR_ERROR SpyInstance::DeleteTimer(const PVRTimer& timer, bool forceDelete) {
  Called("DeleteTimer index=%u force=%d", timer.GetClientIndex(), forceDelete);
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::UpdateTimer(const PVRTimer& timer) {
  Called("UpdateTimer index=%u channel=%d", timer.GetClientIndex(), timer.GetClientChannelUid());
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::CallTimerMenuHook(const PVRMenuhook& menuhook, const PVRTimer& timer) {
  Called("CallTimerMenuHook hook=%u index=%u", menuhook.GetHookId(), timer.GetClientIndex());
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::OnSystemSleep() {
  Called("OnSystemSleep");
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::OnSystemWake() {
  Called("OnSystemWake");
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::OnPowerSavingActivated() {
  Called("OnPowerSavingActivated");
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::OnPowerSavingDeactivated() {
  Called("OnPowerSavingDeactivated");
  return PVR_ERROR_NONE;
}

bool SpyInstance::OpenLiveStream(const PVRChannel& channel) {
  Called("OpenLiveStream uid=%u", channel.GetUniqueId());
  return true;
}

void SpyInstance::CloseLiveStream() { Called("CloseLiveStream"); }

// Fills the whole buffer and reports it as read, so there is never a short read or an end of
// stream. The buffer must hold size bytes, and size must fit an int: 8 gives eight 'x' and the
// answer 8, while 0 writes nothing and gives 0.
int SpyInstance::ReadLiveStream(unsigned char* buffer, unsigned int size) {
  Called("ReadLiveStream size=%u", size);
  std::memset(buffer, 'x', size);
  return static_cast<int>(size);
}

// Answers one more than the position asked for, so 100 gives 101 and an echoed argument can't pass
// for the answer. whence is logged but doesn't change the result.
int64_t SpyInstance::SeekLiveStream(int64_t position, int whence) {
  Called("SeekLiveStream position=%lld whence=%d", L(position), whence);
  return position + 1;
}

int64_t SpyInstance::LengthLiveStream() {
  Called("LengthLiveStream");
  return 4242;
}

PVR_ERROR SpyInstance::StreamClosed() {
  Called("StreamClosed");
  return PVR_ERROR_NONE;
}

// Gives no packet, so the caller has nothing to release.
DEMUX_PACKET* SpyInstance::DemuxRead() {
  Called("DemuxRead");
  return nullptr;
}

void SpyInstance::DemuxReset() { Called("DemuxReset"); }
void SpyInstance::DemuxAbort() { Called("DemuxAbort"); }
void SpyInstance::DemuxFlush() { Called("DemuxFlush"); }
void SpyInstance::SetSpeed(int speed) { Called("SetSpeed speed=%d", speed); }
void SpyInstance::FillBuffer(bool mode) { Called("FillBuffer mode=%d", mode); }

bool SpyInstance::SeekTime(double time, bool backwards, double& startpts) {
  // The time is logged with one decimal, so a test value with more digits would appear rounded.
  Called("SeekTime time=%.1f backwards=%d", time, backwards);
  // Derived from the argument to show that the double arrived intact: 1.5 gives exactly 3.0.
  startpts = time * 2;
  return true;
}

bool SpyInstance::OpenRecordedStream(const PVRRecording& recording, int64_t& streamId) {
  Called("OpenRecordedStream id=%s", recording.GetRecordingId().c_str());
  // A fixed id that doesn't depend on the recording; opening twice gives 9 both times.
  streamId = 9;
  return true;
}

// Takes any id, as no record of opened streams is kept.
void SpyInstance::CloseRecordedStream(int64_t streamId) {
  Called("CloseRecordedStream stream=%lld", L(streamId));
}

int SpyInstance::ReadRecordedStream(int64_t streamId, unsigned char* buffer, unsigned int size) {
  Called("ReadRecordedStream stream=%lld size=%u", L(streamId), size);
  // A different fill byte from ReadLiveStream, so the data shows which of the two reads ran.
  std::memset(buffer, 'r', size);
  return static_cast<int>(size);
}

int64_t SpyInstance::SeekRecordedStream(int64_t streamId, int64_t position, int whence) {
  Called("SeekRecordedStream stream=%lld position=%lld whence=%d", L(streamId), L(position),
         whence);
  // Adds 2 where the live seek adds 1, so 50 gives 52 and the two seeks can't be confused.
  return position + 2;
}

int64_t SpyInstance::LengthRecordedStream(int64_t streamId) {
  Called("LengthRecordedStream stream=%lld", L(streamId));
  // Differs from the live length of 4242 for the same reason.
  return 8484;
}

PVR_ERROR SpyInstance::IsRecordedStreamRealTime(int64_t streamId, bool& isRealTime) {
  Called("IsRecordedStreamRealTime stream=%lld", L(streamId));
  isRealTime = true;
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::PauseRecordedStream(int64_t streamId, bool paused) {
  Called("PauseRecordedStream stream=%lld paused=%d", L(streamId), paused);
  return PVR_ERROR_NONE;
}

// Sets only the start time and the end PTS; the other fields keep what the caller put there.
PVR_ERROR SpyInstance::GetRecordedStreamTimes(int64_t streamId, PVRStreamTimes& times) {
  Called("GetRecordedStreamTimes stream=%lld", L(streamId));
  times.SetStartTime(1700000000);
  times.SetPTSEnd(5);
  return PVR_ERROR_NONE;
}

bool SpyInstance::CanPauseStream() {
  Called("CanPauseStream");
  return true;
}

bool SpyInstance::CanSeekStream() {
  Called("CanSeekStream");
  return true;
}

void SpyInstance::PauseStream(bool paused) { Called("PauseStream paused=%d", paused); }

bool SpyInstance::IsRealTimeStream() {
  Called("IsRealTimeStream");
  return true;
}

PVR_ERROR SpyInstance::GetStreamTimes(PVRStreamTimes& times) {
  Called("GetStreamTimes");
  // One second after the recorded stream's start time, so the two answers stay distinct.
  times.SetStartTime(1700000001);
  return PVR_ERROR_NONE;
}

PVR_ERROR SpyInstance::GetStreamReadChunkSize(int& chunkSize) {
  Called("GetStreamReadChunkSize");
  // The chunk size is only reported; the read operations above accept other sizes too.
  chunkSize = 65536;
  return PVR_ERROR_NONE;
}

}  // namespace spy
