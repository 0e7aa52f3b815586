/*
 * Translates between the host's C call table and C++ virtual methods. A host call enters a static
 * ADDON_ function, which finds the object through Instance(), runs the virtual of the same name
 * and hands the results back in C form. Arrays and texts given out this way return later through
 * the ADDON_Free functions. The Request and Report methods go the opposite way, from add-on to
 * host. SetAddonStruct has to bind the object before the table can lead to it.
 */
#pragma once

// Base of a PVR client instance (instance type 107). An add-on derives its
// instance class from CInstancePVRClient, overrides the operations it offers
// and creates the object in its CreateInstance. The host calls the operations
// through the instance's call table, from several threads at once: the
// derived class guards its own data. Operations must not throw; an exception
// that escapes is logged at ADDON_LOG_CRITICAL and answered with
// PVR_ERROR_FAILURE (reads, seeks and lengths: -1; opens and queries: false;
// DemuxRead: no packet), but it leaves the add-on in whatever state the throw
// left.

#include <cstdint>
#include <string>
#include <vector>

#include "mivu/AddonInstance.h"
#include "mivu/c-api/pvr.h"
#include "mivu/pvr/EDL.h"
#include "mivu/pvr/General.h"
#include "mivu/pvr/ResultSets.h"
#include "mivu/pvr/Stream.h"

namespace mivu::addon {

// Abstract, because the capabilities, the backend name and the backend version have no default.
// The other operations can be left alone, so a derived class overrides what it offers and
// announces it in GetCapabilities. The public virtuals face the add-on, the private statics face
// the host.
class CInstancePVRClient : public IAddonInstance {
 public:
  // Binds the object to the info's instance record (SetAddonStruct). Throws
  // std::logic_error when the add-on runs in single-instance mode.
  explicit CInstancePVRClient(const IInstanceInfo& info);
  // Nothing here clears entry 0 of the call table, which still holds this address afterwards. The
  // host must have stopped calling before the object is destroyed.
  ~CInstancePVRClient() override = default;

  // Operations in the order of the instance's virtual slots. Unless noted, the
  // default answers PVR_ERROR_UNSUPPORTED.
  virtual PVR_ERROR GetCapabilities(PVRCapabilities& capabilities) = 0;
  virtual PVR_ERROR GetBackendName(std::string& name) = 0;
  virtual PVR_ERROR GetBackendVersion(std::string& version) = 0;
  virtual PVR_ERROR GetBackendHostname(std::string& hostname);
  virtual PVR_ERROR GetConnectionString(std::string& connection);
  virtual PVR_ERROR GetDriveSpace(uint64_t& total, uint64_t& used);
  virtual PVR_ERROR CallSettingsMenuHook(const PVRMenuhook& menuhook);
  virtual PVR_ERROR GetProvidersAmount(int& amount);
  virtual PVR_ERROR GetProviders(PVRProvidersResultSet& results);
  // Takes no radio flag, unlike GetChannels, so the amount cannot be given for TV or radio alone.
  virtual PVR_ERROR GetChannelsAmount(int& amount);
  // Called for one kind of channel at a time; channels of the other kind do not belong in the
  // results of this call.
  virtual PVR_ERROR GetChannels(bool radio, PVRChannelsResultSet& results);
  virtual PVR_ERROR GetChannelStreamProperties(const PVRChannel& channel, PVR_SOURCE source,
                                               std::vector<PVRStreamProperty>& properties);
  // The id is signed here but PVRChannel::GetUniqueId is uint32_t. An id of 3000000000 passed
  // through an int shows up as -1294967296, so cast to uint32_t before comparing. Status fields
  // that are not set keep the host's zero fill.
  virtual PVR_ERROR GetSignalStatus(int channelUid, PVRSignalStatus& status);
  virtual PVR_ERROR GetDescrambleInfo(int channelUid, PVRDescrambleInfo& info);
  virtual PVR_ERROR GetChannelGroupsAmount(int& amount);
  virtual PVR_ERROR GetChannelGroups(bool radio, PVRChannelGroupsResultSet& results);
  // PVRChannelGroup offers no numeric id, so the derived class has to find the group by its name
  // and radio flag.
  virtual PVR_ERROR GetChannelGroupMembers(const PVRChannelGroup& group,
                                           PVRChannelGroupMembersResultSet& results);
  virtual PVR_ERROR DeleteChannel(const PVRChannel& channel);
  // The channel is the only argument, so the new name has to arrive inside it; the unique id tells
  // which channel is meant.
  virtual PVR_ERROR RenameChannel(const PVRChannel& channel);
  virtual PVR_ERROR OpenDialogChannelSettings(const PVRChannel& channel);
  virtual PVR_ERROR OpenDialogChannelAdd(const PVRChannel& channel);
  virtual PVR_ERROR OpenDialogChannelScan();
  virtual PVR_ERROR CallChannelMenuHook(const PVRMenuhook& menuhook, const PVRChannel& channel);
  // start and end: seconds since 1970 UTC.
  virtual PVR_ERROR GetEPGForChannel(int channelUid, int64_t start, int64_t end,
                                     PVREPGTagsResultSet& results);
  // The yes or no goes into recordable. The return value only tells whether the question could be
  // answered, so a plain no is still PVR_ERROR_NONE.
  virtual PVR_ERROR IsEPGTagRecordable(const PVREPGTag& tag, bool& recordable);
  virtual PVR_ERROR IsEPGTagPlayable(const PVREPGTag& tag, bool& playable);
  // Cut-list times are milliseconds while the tag's start and end are seconds: a cut 90 seconds in
  // is 90000.
  virtual PVR_ERROR GetEPGTagEdl(const PVREPGTag& tag, std::vector<PVREDLEntry>& edl);
  virtual PVR_ERROR GetEPGTagStreamProperties(const PVREPGTag& tag,
                                              std::vector<PVRStreamProperty>& properties);
  // A limit kept here for use in GetEPGForChannel needs a guard, since the two may run on
  // different threads.
  virtual PVR_ERROR SetEPGMaxPastDays(int pastDays);
  virtual PVR_ERROR SetEPGMaxFutureDays(int futureDays);
  virtual PVR_ERROR CallEPGMenuHook(const PVRMenuhook& menuhook, const PVREPGTag& tag);
  // GetRecordings takes the same flag, so count exactly the set that it would transfer for that
  // value.
  virtual PVR_ERROR GetRecordingsAmount(bool deleted, int& amount);
  virtual PVR_ERROR GetRecordings(bool deleted, PVRRecordingsResultSet& results);
  virtual PVR_ERROR DeleteRecording(const PVRRecording& recording);
  virtual PVR_ERROR UndeleteRecording(const PVRRecording& recording);
  virtual PVR_ERROR DeleteAllRecordingsFromTrash();
  virtual PVR_ERROR RenameRecording(const PVRRecording& recording);
  // The new lifetime comes inside the recording, as no separate argument carries it.
  virtual PVR_ERROR SetRecordingLifetime(const PVRRecording& recording);
  // Use count, not the play count in the recording: the new value is passed beside the record. The
  // last played position below works the same way.
  virtual PVR_ERROR SetRecordingPlayCount(const PVRRecording& recording, int count);
  virtual PVR_ERROR SetRecordingLastPlayedPosition(const PVRRecording& recording, int position);
  virtual PVR_ERROR GetRecordingLastPlayedPosition(const PVRRecording& recording, int& position);
  virtual PVR_ERROR GetRecordingEdl(const PVRRecording& recording, std::vector<PVREDLEntry>& edl);
  virtual PVR_ERROR GetRecordingSize(const PVRRecording& recording, int64_t& size);
  virtual PVR_ERROR GetRecordingStreamProperties(const PVRRecording& recording,
                                                 std::vector<PVRStreamProperty>& properties);
  virtual PVR_ERROR CallRecordingMenuHook(const PVRMenuhook& menuhook,
                                          const PVRRecording& recording);
  virtual PVR_ERROR GetTimerTypes(std::vector<PVRTimerType>& types);
  virtual PVR_ERROR GetTimersAmount(int& amount);
  virtual PVR_ERROR GetTimers(PVRTimersResultSet& results);
  virtual PVR_ERROR AddTimer(const PVRTimer& timer);
  virtual PVR_ERROR DeleteTimer(const PVRTimer& timer, bool forceDelete);
  // Only one version of the timer is passed. A derived class that needs the previous settings must
  // look them up in its own data.
  virtual PVR_ERROR UpdateTimer(const PVRTimer& timer);
  virtual PVR_ERROR CallTimerMenuHook(const PVRMenuhook& menuhook, const PVRTimer& timer);
  virtual PVR_ERROR OnSystemSleep();
  virtual PVR_ERROR OnSystemWake();
  virtual PVR_ERROR OnPowerSavingActivated();
  virtual PVR_ERROR OnPowerSavingDeactivated();
  // Live stream read by the add-on. Defaults: not opened, no bytes, 0, does nothing.
  virtual bool OpenLiveStream(const PVRChannel& channel);
  virtual void CloseLiveStream();
  // The answer is signed although size is not, because an escaped exception reaches the host as
  // -1. The number of bytes stored must not exceed size.
  virtual int ReadLiveStream(unsigned char* buffer, unsigned int size);
  // The default 0 and the -1 after an exception are different answers: the first comes from a
  // client without seeking, the second from a failed one.
  virtual int64_t SeekLiveStream(int64_t position, int whence);
  virtual int64_t LengthLiveStream();
  // Fills a vector with one element per stream; ADDON_GetStreamProperties carries it over into a
  // single host record.
  virtual PVR_ERROR GetStreamProperties(std::vector<PVRStreamProperties>& streams);
  virtual PVR_ERROR StreamClosed();
  // Demultiplexing by the add-on. Defaults: no packet, do nothing, not seeked.
  virtual DEMUX_PACKET* DemuxRead();
  virtual void DemuxReset();
  // May arrive while another thread is inside DemuxRead. A DemuxRead that waits for data while
  // holding a lock needed here would block the abort until the wait ends.
  virtual void DemuxAbort();
  virtual void DemuxFlush();
  virtual void SetSpeed(int speed);
  virtual void FillBuffer(bool mode);
  // Two results: the return value tells whether the seek happened, and startpts is an output for
  // the position reached.
  virtual bool SeekTime(double time, bool backwards, double& startpts);
  // Recorded streams read by the add-on. Defaults: not opened, does nothing,
  // no bytes, 0.
  virtual bool OpenRecordedStream(const PVRRecording& recording, int64_t& streamId);
  // Recorded streams are addressed by the id that OpenRecordedStream wrote, so keep their state
  // per id. The live stream operations take no id and therefore share one stream.
  virtual void CloseRecordedStream(int64_t streamId);
  virtual int ReadRecordedStream(int64_t streamId, unsigned char* buffer, unsigned int size);
  virtual int64_t SeekRecordedStream(int64_t streamId, int64_t position, int whence);
  virtual int64_t LengthRecordedStream(int64_t streamId);
  virtual PVR_ERROR IsRecordedStreamRealTime(int64_t streamId, bool& isRealTime);
  virtual PVR_ERROR PauseRecordedStream(int64_t streamId, bool paused);
  virtual PVR_ERROR GetRecordedStreamTimes(int64_t streamId, PVRStreamTimes& times);
  // Defaults: false, does nothing.
  virtual bool CanPauseStream();
  // Only a query, like CanPauseStream; it must not change the stream.
  virtual bool CanSeekStream();
  virtual void PauseStream(bool paused);
  virtual bool IsRealTimeStream();
  virtual PVR_ERROR GetStreamTimes(PVRStreamTimes& times);
  virtual PVR_ERROR GetStreamReadChunkSize(int& chunkSize);

  // Calls to the host; any thread of the add-on, once the object exists.
  void ReportConnectionState(const std::string& connectionString, PVR_CONNECTION_STATE newState,
                             const std::string& message);
  // Carries no data. The new list reaches the host through GetChannels, so update the add-on's own
  // data before calling this, or the host may read the old list.
  void RequestChannelsRefresh();
  void RequestChannelGroupsRefresh();
  // Takes the unsigned id as in PVRChannel, whereas GetEPGForChannel receives it as an int.
  void RequestEpgRefresh(uint32_t channelUid);
  void RequestRecordingsRefresh();
  // As with the other refresh requests, change the stored timers first and call this afterwards.
  void RequestTimersRefresh();

 protected:
  // Stores the object as the record's instance handle and in entry 0 of the
  // kind record's call table, fills the table's other 91 entries and keeps the
  // kind record. The record must outlive the object.
  void SetAddonStruct(MIVU_ADDON_INSTANCE_STRUCT* instance);

 private:
  // The host's entries into the instance (the call table's entries 1 to 91).
  // Each finds the object in entry 0 of the table, wraps the host's records,
  // calls the operation and converts its answer back.
  using Pvr = const AddonInstance_PVR*;
  // These functions are static because the call table holds plain C function pointers, which
  // cannot carry an object; the instance argument takes the place of this.
  static PVR_ERROR ADDON_GetCapabilities(Pvr instance, PVR_ADDON_CAPABILITIES* capabilities);
  // The operation fills a std::string, but the host gets a char pointer. It therefore needs a heap
  // copy that outlives the call, which comes back through ADDON_FreeString.
  static PVR_ERROR ADDON_GetBackendName(Pvr instance, char** name);
  static PVR_ERROR ADDON_GetBackendVersion(Pvr instance, char** version);
  static PVR_ERROR ADDON_GetBackendHostname(Pvr instance, char** hostname);
  static PVR_ERROR ADDON_GetConnectionString(Pvr instance, char** connection);
  static PVR_ERROR ADDON_GetDriveSpace(Pvr instance, uint64_t* total, uint64_t* used);
  static PVR_ERROR ADDON_CallSettingsMenuHook(Pvr instance, const PVR_MENUHOOK* menuhook);
  static PVR_ERROR ADDON_GetChannelsAmount(Pvr instance, int* amount);
  // The handle identifies the host's running transfer. The operation sees it as a
  // PVRChannelsResultSet, so no array is returned and no Free function is needed for channels.
  static PVR_ERROR ADDON_GetChannels(Pvr instance, PVR_HANDLE handle, bool radio);
  // The operation's vector ends with the call, so the host receives a separate array and its count
  // and returns both through ADDON_FreeProperties.
  static PVR_ERROR ADDON_GetChannelStreamProperties(Pvr instance, const PVR_CHANNEL* channel,
                                                    PVR_SOURCE source,
                                                    PVR_NAMED_VALUE_ARRAY* properties,
                                                    unsigned int* count);
  // Fills a record that belongs to the host. Only the texts stored in it are the add-on's to
  // release, later in ADDON_FreeSignalStatus.
  static PVR_ERROR ADDON_GetSignalStatus(Pvr instance, int channelUid, PVR_SIGNAL_STATUS* status);
  static PVR_ERROR ADDON_GetDescrambleInfo(Pvr instance, int channelUid, PVR_DESCRAMBLE_INFO* info);
  // The table has the provider calls after the descrambling call, while the virtuals declare them
  // before the channels. The two orders differ, so never match entries to operations by position.
  static PVR_ERROR ADDON_GetProvidersAmount(Pvr instance, int* amount);
  static PVR_ERROR ADDON_GetProviders(Pvr instance, PVR_HANDLE handle);
  static PVR_ERROR ADDON_GetChannelGroupsAmount(Pvr instance, int* amount);
  static PVR_ERROR ADDON_GetChannelGroups(Pvr instance, PVR_HANDLE handle, bool radio);
  static PVR_ERROR ADDON_GetChannelGroupMembers(Pvr instance, PVR_HANDLE handle,
                                                const PVR_CHANNEL_GROUP* group);
  static PVR_ERROR ADDON_DeleteChannel(Pvr instance, const PVR_CHANNEL* channel);
  static PVR_ERROR ADDON_RenameChannel(Pvr instance, const PVR_CHANNEL* channel);
  static PVR_ERROR ADDON_OpenDialogChannelSettings(Pvr instance, const PVR_CHANNEL* channel);
  static PVR_ERROR ADDON_OpenDialogChannelAdd(Pvr instance, const PVR_CHANNEL* channel);
  static PVR_ERROR ADDON_OpenDialogChannelScan(Pvr instance);
  static PVR_ERROR ADDON_CallChannelMenuHook(Pvr instance, const PVR_MENUHOOK* menuhook,
                                             const PVR_CHANNEL* channel);
  static PVR_ERROR ADDON_GetEPGForChannel(Pvr instance, PVR_HANDLE handle, int channelUid,
                                          int64_t start, int64_t end);
  static PVR_ERROR ADDON_IsEPGTagRecordable(Pvr instance, const EPG_TAG* tag, bool* recordable);
  static PVR_ERROR ADDON_IsEPGTagPlayable(Pvr instance, const EPG_TAG* tag, bool* playable);
  // The array goes back through ADDON_FreeEdlEntries, which also serves ADDON_GetRecordingEdl;
  // both have to allocate in the same way.
  static PVR_ERROR ADDON_GetEPGTagEdl(Pvr instance, const EPG_TAG* tag, PVR_EDL_ENTRY_ARRAY* edl,
                                      unsigned int* count);
  static PVR_ERROR ADDON_GetEPGTagStreamProperties(Pvr instance, const EPG_TAG* tag,
                                                   PVR_NAMED_VALUE_ARRAY* properties,
                                                   unsigned int* count);
  static PVR_ERROR ADDON_SetEPGMaxPastDays(Pvr instance, int pastDays);
  static PVR_ERROR ADDON_SetEPGMaxFutureDays(Pvr instance, int futureDays);
  static PVR_ERROR ADDON_CallEPGMenuHook(Pvr instance, const PVR_MENUHOOK* menuhook,
                                         const EPG_TAG* tag);
  static PVR_ERROR ADDON_GetRecordingsAmount(Pvr instance, bool deleted, int* amount);
  static PVR_ERROR ADDON_GetRecordings(Pvr instance, PVR_HANDLE handle, bool deleted);
  static PVR_ERROR ADDON_DeleteRecording(Pvr instance, const PVR_RECORDING* recording);
  static PVR_ERROR ADDON_UndeleteRecording(Pvr instance, const PVR_RECORDING* recording);
  static PVR_ERROR ADDON_DeleteAllRecordingsFromTrash(Pvr instance);
  static PVR_ERROR ADDON_RenameRecording(Pvr instance, const PVR_RECORDING* recording);
  static PVR_ERROR ADDON_SetRecordingLifetime(Pvr instance, const PVR_RECORDING* recording);
  static PVR_ERROR ADDON_SetRecordingPlayCount(Pvr instance, const PVR_RECORDING* recording,
                                               int count);
  static PVR_ERROR ADDON_SetRecordingLastPlayedPosition(Pvr instance,
                                                        const PVR_RECORDING* recording,
                                                        int position);
  static PVR_ERROR ADDON_GetRecordingLastPlayedPosition(Pvr instance,
                                                        const PVR_RECORDING* recording,
                                                        int* position);
  static PVR_ERROR ADDON_GetRecordingEdl(Pvr instance, const PVR_RECORDING* recording,
                                         PVR_EDL_ENTRY_ARRAY* edl, unsigned int* count);
  static PVR_ERROR ADDON_GetRecordingSize(Pvr instance, const PVR_RECORDING* recording,
                                          int64_t* size);
  static PVR_ERROR ADDON_GetRecordingStreamProperties(Pvr instance, const PVR_RECORDING* recording,
                                                      PVR_NAMED_VALUE_ARRAY* properties,
                                                      unsigned int* count);
  static PVR_ERROR ADDON_CallRecordingMenuHook(Pvr instance, const PVR_MENUHOOK* menuhook,
                                               const PVR_RECORDING* recording);
  static PVR_ERROR ADDON_GetTimerTypes(Pvr instance, PVR_TIMER_TYPE_ARRAY* types,
                                       unsigned int* count);
  static PVR_ERROR ADDON_GetTimersAmount(Pvr instance, int* amount);
  static PVR_ERROR ADDON_GetTimers(Pvr instance, PVR_HANDLE handle);
  static PVR_ERROR ADDON_AddTimer(Pvr instance, const PVR_TIMER* timer);
  static PVR_ERROR ADDON_DeleteTimer(Pvr instance, const PVR_TIMER* timer, bool forceDelete);
  static PVR_ERROR ADDON_UpdateTimer(Pvr instance, const PVR_TIMER* timer);
  static PVR_ERROR ADDON_CallTimerMenuHook(Pvr instance, const PVR_MENUHOOK* menuhook,
                                           const PVR_TIMER* timer);
  static PVR_ERROR ADDON_OnSystemSleep(Pvr instance);
  static PVR_ERROR ADDON_OnSystemWake(Pvr instance);
  static PVR_ERROR ADDON_OnPowerSavingActivated(Pvr instance);
  static PVR_ERROR ADDON_OnPowerSavingDeactivated(Pvr instance);
  // A bool has no room for an error code, so the host cannot tell a refused stream from an
  // exception: both are false.
  static bool ADDON_OpenLiveStream(Pvr instance, const PVR_CHANNEL* channel);
  static void ADDON_CloseLiveStream(Pvr instance);
  static int ADDON_ReadLiveStream(Pvr instance, unsigned char* buffer, unsigned int size);
  static int64_t ADDON_SeekLiveStream(Pvr instance, int64_t position, int whence);
  static int64_t ADDON_LengthLiveStream(Pvr instance);
  static bool ADDON_OpenRecordedStream(Pvr instance, const PVR_RECORDING* recording,
                                       int64_t* streamId);
  static void ADDON_CloseRecordedStream(Pvr instance, int64_t streamId);
  static int ADDON_ReadRecordedStream(Pvr instance, int64_t streamId, unsigned char* buffer,
                                      unsigned int size);
  static int64_t ADDON_SeekRecordedStream(Pvr instance, int64_t streamId, int64_t position,
                                          int whence);
  static int64_t ADDON_LengthRecordedStream(Pvr instance, int64_t streamId);
  static PVR_ERROR ADDON_IsRecordedStreamRealTime(Pvr instance, int64_t streamId, bool* isRealTime);
  static PVR_ERROR ADDON_PauseRecordedStream(Pvr instance, int64_t streamId, bool paused);
  static PVR_ERROR ADDON_GetRecordedStreamTimes(Pvr instance, int64_t streamId,
                                                PVR_STREAM_TIMES* times);
  // Unlike the array outputs, this fills one record supplied by the host, and the table has no
  // Free function for it.
  static PVR_ERROR ADDON_GetStreamProperties(Pvr instance, PVR_STREAM_PROPERTIES* properties);
  static PVR_ERROR ADDON_StreamClosed(Pvr instance);
  // No packet means a null pointer, and the host gets the same after an exception.
  static DEMUX_PACKET* ADDON_DemuxRead(Pvr instance);
  static void ADDON_DemuxReset(Pvr instance);
  static void ADDON_DemuxAbort(Pvr instance);
  static void ADDON_DemuxFlush(Pvr instance);
  static void ADDON_SetSpeed(Pvr instance, int speed);
  static void ADDON_FillBuffer(Pvr instance, bool mode);
  static bool ADDON_SeekTime(Pvr instance, double time, bool backwards, double* startpts);
  static bool ADDON_CanPauseStream(Pvr instance);
  // Stands between the two queries here, but after both among the virtuals.
  static void ADDON_PauseStream(Pvr instance, bool paused);
  static bool ADDON_CanSeekStream(Pvr instance);
  static bool ADDON_IsRealTimeStream(Pvr instance);
  static PVR_ERROR ADDON_GetStreamTimes(Pvr instance, PVR_STREAM_TIMES* times);
  static PVR_ERROR ADDON_GetStreamReadChunkSize(Pvr instance, int* chunkSize);
  // Release what the add-on returned; each answers PVR_ERROR_NONE.
  static PVR_ERROR ADDON_FreeCapabilities(Pvr instance, PVR_ADDON_CAPABILITIES* capabilities);
  // Takes the array by value, so the host's own pointer cannot be reset here; after the call it
  // must not be used or passed again. The count must be the one returned with the array.
  static PVR_ERROR ADDON_FreeTimerTypes(Pvr instance, PVR_TIMER_TYPE_ARRAY types,
                                        unsigned int count);
  // Shared by channel, guide and recording properties. A change to how one of those three
  // functions allocates its array must be made in the other two and here.
  static PVR_ERROR ADDON_FreeProperties(Pvr instance, PVR_NAMED_VALUE_ARRAY properties,
                                        unsigned int count);
  // Releases the texts inside the record but not the record, which the host owns.
  static PVR_ERROR ADDON_FreeDescrambleInfo(Pvr instance, PVR_DESCRAMBLE_INFO* info);
  static PVR_ERROR ADDON_FreeSignalStatus(Pvr instance, PVR_SIGNAL_STATUS* status);
  static PVR_ERROR ADDON_FreeEdlEntries(Pvr instance, PVR_EDL_ENTRY_ARRAY edl, unsigned int count);
  // Heap texts use new[] and delete[], so a text returned to the host must come from
  // heap_text::Copy or an equal new[], never from malloc.
  static PVR_ERROR ADDON_FreeString(Pvr instance, char* text);

  // The cast checks nothing at run time. Entry 0 must hold this object's address exactly as
  // SetAddonStruct stored it, and the object must still be alive. A null table or handle is not
  // caught either.
  static CInstancePVRClient& Instance(Pvr instance) {
    return *static_cast<CInstancePVRClient*>(instance->to_addon->addon_instance);
  }

  // Null until SetAddonStruct runs. The record is borrowed: the destructor does not delete it, and
  // it has to stay valid as long as the object may call the host.
  AddonInstance_PVR* m_instanceData = nullptr;
};

}  // namespace mivu::addon
