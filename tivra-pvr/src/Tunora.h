#pragma once

#include <mivu/pvr/InstancePVRClient.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tunora/CatchupController.h"
#include "tunora/ChannelGroups.h"
#include "tunora/Channels.h"
#include "tunora/ConnectionManager.h"
#include "tunora/IConnectionListener.h"
#include "tunora/InstanceSettings.h"
#include "tunora/data/Channel.h"
#include "tunora/jellyfin/SharedClient.h"
#include "tunora/utilities/Clock.h"
#include "tunora/utilities/Sleeper.h"

namespace tunora {

namespace jellyfin {
class JellyfinAuth;
class JellyfinChannelLoader;
class JellyfinRecordingManager;
}  // namespace jellyfin

// The PVR instance of tivra-pvr (instance type 107): live TV, guide,
// recordings and timers of one Jellyfin server for the host.
//
// Construction reads the settings and builds empty tables; nothing reaches
// the server before Initialise starts the connection manager. Each time the
// server becomes reachable the instance makes a new client, checks the
// stored login, loads channels and groups into fresh tables, swaps them in
// and (re)starts the update thread, which reloads channels when they are due
// or a setting changed, and polls timers and recordings. Adding or
// deleting a timer runs on a thread of its own; the host's call waits for it
// at most 3 seconds.
//
// Threads: the host's (any operation, concurrently), the connection
// manager's (ConnectionEstablished, ConnectionLost), the update thread, the
// timer-operation threads and the host thread that delivers setting changes.
// m_mutex guards the tables, the current channel, the Jellyfin object
// pointers and the catch-up controller; it is never held during a server
// request. It is taken before the connection manager's lock.
class Tunora : public mivu::addon::CInstancePVRClient, public IConnectionListener {
 public:
  // `clock` times the update thread, the timer operations, the connection
  // manager and every wait of the Jellyfin objects. Throws std::logic_error when the host runs the
  // add-on in its single-instance way.
  explicit Tunora(const mivu::addon::IInstanceInfo& info,
                  std::shared_ptr<utilities::Clock> clock = utilities::SystemClock());
  // Stops the connection manager, the update thread and the timer-operation
  // threads before anything they use goes.
  ~Tunora() override;

  // Starts the connection manager; the host hears of the connecting state on
  // this thread. Always true.
  bool Initialise();

  // --- IConnectionListener (Tunora.cpp) ---

  void ReportConnectionState(const std::string& connection, PVR_CONNECTION_STATE state,
                             const std::string& message) override;
  void ConnectionLost() override;
  // True when not logged in or when channels loaded; false when the stored
  // login was refused or the channel load failed.
  bool ConnectionEstablished() override;

  // Copy the channel under the instance lock; false when there is none.
  bool GetChannel(const mivu::addon::PVRChannel& channel, data::Channel& out);
  bool GetChannel(int uniqueId, data::Channel& out);

  // --- backend, channels, groups and guide (TunoraChannels.cpp) ---

  PVR_ERROR GetCapabilities(mivu::addon::PVRCapabilities& capabilities) override;
  PVR_ERROR GetBackendName(std::string& name) override;
  PVR_ERROR GetBackendVersion(std::string& version) override;
  PVR_ERROR GetConnectionString(std::string& connection) override;
  // KiB of the server's recordings folder.
  PVR_ERROR GetDriveSpace(uint64_t& total, uint64_t& used) override;
  PVR_ERROR GetChannelsAmount(int& amount) override;
  PVR_ERROR GetChannels(bool radio, mivu::addon::PVRChannelsResultSet& results) override;
  PVR_ERROR GetSignalStatus(int channelUid, mivu::addon::PVRSignalStatus& status) override;
  PVR_ERROR GetChannelGroupsAmount(int& amount) override;
  PVR_ERROR GetChannelGroups(bool radio, mivu::addon::PVRChannelGroupsResultSet& results) override;
  PVR_ERROR GetChannelGroupMembers(const mivu::addon::PVRChannelGroup& group,
                                   mivu::addon::PVRChannelGroupMembersResultSet& results) override;
  PVR_ERROR GetEPGForChannel(int channelUid, int64_t start, int64_t end,
                             mivu::addon::PVREPGTagsResultSet& results) override;
  PVR_ERROR SetEPGMaxPastDays(int pastDays) override;
  PVR_ERROR SetEPGMaxFutureDays(int futureDays) override;
  PVR_ERROR IsEPGTagRecordable(const mivu::addon::PVREPGTag& tag, bool& recordable) override;
  PVR_ERROR IsEPGTagPlayable(const mivu::addon::PVREPGTag& tag, bool& playable) override;
  PVR_ERROR OnSystemSleep() override;
  PVR_ERROR OnSystemWake() override;
  PVR_ERROR OnPowerSavingActivated() override;
  PVR_ERROR OnPowerSavingDeactivated() override;

  // --- live and catch-up streams (TunoraStreams.cpp) ---

  PVR_ERROR GetChannelStreamProperties(const mivu::addon::PVRChannel& channel, PVR_SOURCE source,
                                       std::vector<mivu::addon::PVRStreamProperty>& properties) override;
  PVR_ERROR GetEPGTagStreamProperties(const mivu::addon::PVREPGTag& tag,
                                      std::vector<mivu::addon::PVRStreamProperty>& properties) override;
  bool OpenLiveStream(const mivu::addon::PVRChannel& channel) override;
  void CloseLiveStream() override;

  // --- recordings (TunoraRecordings.cpp) ---

  PVR_ERROR GetRecordingsAmount(bool deleted, int& amount) override;
  PVR_ERROR GetRecordings(bool deleted, mivu::addon::PVRRecordingsResultSet& results) override;
  PVR_ERROR DeleteRecording(const mivu::addon::PVRRecording& recording) override;
  PVR_ERROR GetRecordingStreamProperties(const mivu::addon::PVRRecording& recording,
                                         std::vector<mivu::addon::PVRStreamProperty>& properties) override;
  PVR_ERROR SetRecordingPlayCount(const mivu::addon::PVRRecording& recording, int count) override;
  PVR_ERROR SetRecordingLastPlayedPosition(const mivu::addon::PVRRecording& recording, int position) override;
  PVR_ERROR GetRecordingLastPlayedPosition(const mivu::addon::PVRRecording& recording, int& position) override;
  PVR_ERROR GetRecordingEdl(const mivu::addon::PVRRecording& recording,
                            std::vector<mivu::addon::PVREDLEntry>& entries) override;
  // One recorded stream at a time: its id is always 1 and not looked at.
  bool OpenRecordedStream(const mivu::addon::PVRRecording& recording, int64_t& streamId) override;
  void CloseRecordedStream(int64_t streamId) override;
  int ReadRecordedStream(int64_t streamId, unsigned char* buffer, unsigned int size) override;
  int64_t SeekRecordedStream(int64_t streamId, int64_t position, int whence) override;
  int64_t LengthRecordedStream(int64_t streamId) override;

  // --- timers (TunoraTimers.cpp) ---

  PVR_ERROR GetTimerTypes(std::vector<mivu::addon::PVRTimerType>& types) override;
  PVR_ERROR GetTimersAmount(int& amount) override;
  PVR_ERROR GetTimers(mivu::addon::PVRTimersResultSet& results) override;
  // The server's answer when it comes within 3 seconds; otherwise success,
  // and a later failure is shown as a notification.
  PVR_ERROR AddTimer(const mivu::addon::PVRTimer& timer) override;
  PVR_ERROR DeleteTimer(const mivu::addon::PVRTimer& timer, bool forceDelete) override;
  PVR_ERROR UpdateTimer(const mivu::addon::PVRTimer& timer) override;

  // --- setting changes (TunoraSettings.cpp) ---

  // Runs the action buttons, ignores the keys the add-on writes itself and
  // has the update thread reload channels after any other change.
  void OnSettingChanged(const std::string& key, const mivu::addon::CSettingValue& value);
  // The user asked for a restart; every later setting change answers so.
  bool RestartRequested() const { return m_restartRequested; }

 private:
  // A thread of the timer operations, joined at the next operation or at
  // destruction.
  struct TimerOp {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  // The Jellyfin objects as one request sees them (copies taken under the
  // instance lock); empty before the first successful login.
  std::shared_ptr<jellyfin::JellyfinChannelLoader> ChannelLoader();
  std::shared_ptr<jellyfin::JellyfinRecordingManager> RecordingManager();
  // Re-points the recording manager to `client`, or creates it.
  std::shared_ptr<jellyfin::JellyfinRecordingManager> PrepareRecordingManager(
      const std::shared_ptr<jellyfin::JellyfinClient>& client,
      const std::shared_ptr<jellyfin::JellyfinChannelLoader>& loader);
  // Reloads timers and recordings and asks the host to refresh what changed.
  void PollRecordings(jellyfin::JellyfinRecordingManager& manager);
  // Loads channels and groups into fresh tables, without the instance
  // lock, and swaps them in under it; answers whether the load succeeded.
  bool LoadChannelTables(jellyfin::JellyfinChannelLoader& loader);
  // The update thread (TunoraUpdates.cpp).
  void Process();
  void StartUpdateThread();
  void StopUpdateThread();
  // The catch-up of a guide entry played as live, continued by the
  // channel's stream request: its URL and the catch-up properties. Answers
  // the URL played.
  std::string AppendChannelCatchup(data::Channel& channel, const std::string& url,
                                   std::vector<mivu::addon::PVRStreamProperty>& properties);
  // Appends the play session id of the current server stream, if any.
  void TagStreamSession(std::vector<mivu::addon::PVRStreamProperty>& properties);
  // Runs `work` on a new timer-operation thread, first joining those that ended.
  void RunTimerOpAsync(std::function<void()> work);
  // Runs `op` on a timer-operation thread and waits at most 3 seconds for
  // its result; `onSuccess` follows on that thread when it succeeds.
  PVR_ERROR RunTimerOp(std::function<PVR_ERROR()> op, std::function<void()> onSuccess, uint32_t failureMessageId);
  // After a timer change: reload, then refresh the host's timers,
  // recordings and the channel's guide.
  void RefreshAfterTimerChange(jellyfin::JellyfinRecordingManager& manager, int channelUid);

  const std::shared_ptr<utilities::Clock> m_clock;
  std::shared_ptr<InstanceSettings> m_settings;
  data::Channel m_currentChannel;
  Channels m_channels;
  ChannelGroups m_channelGroups;
  std::unique_ptr<ConnectionManager> m_connectionManager;
  jellyfin::SharedClient m_sharedClient;
  std::shared_ptr<jellyfin::JellyfinChannelLoader> m_channelLoader;
  std::shared_ptr<jellyfin::JellyfinRecordingManager> m_recordingManager;
  std::shared_ptr<jellyfin::JellyfinAuth> m_auth;
  std::atomic<bool> m_running{false};
  std::thread m_updateThread;  // started and joined on the connection thread and in the destructor
  utilities::Sleeper m_updateSleeper;
  std::mutex m_mutex;
  std::atomic<bool> m_reloadChannels{false};
  std::atomic<bool> m_restartRequested{false};
  std::atomic<bool> m_insecureWarningShown{false};
  bool m_authFailureNotified = false;  // connection thread only
  std::unique_ptr<CatchupController> m_catchupController;
  std::mutex m_timerOpsMutex;  // guards m_timerOps; held with no other lock
  std::vector<TimerOp> m_timerOps;
  // Set by the destructor: the timer follow-ups stop waiting.
  std::atomic<bool> m_stopping{false};
};

}  // namespace tunora
