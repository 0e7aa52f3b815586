#pragma once

#include <mivu/pvr/InstancePVRClient.h>

#include <atomic>
#include <cstdint>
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
}  // namespace jellyfin

// The PVR instance of tivra-pvr (instance type 107): live TV, guide,
// recordings and timers of one Jellyfin server for the host.
//
// Construction reads the settings and builds empty tables; nothing reaches
// the server before Initialise starts the connection manager. Each time the
// server becomes reachable the instance makes a new client, checks the
// stored login, loads channels and groups into fresh tables, swaps them in
// and (re)starts the update thread, which reloads channels when they are due
// or a setting changed.
//
// Threads: the host's (any operation, concurrently), the connection
// manager's (ConnectionEstablished, ConnectionLost), the update thread and
// the host thread that delivers setting changes. m_mutex guards the tables,
// the current channel, the Jellyfin object pointers and the catch-up
// controller; it is never held during a server request. It is taken before
// the connection manager's lock.
class Tunora : public mivu::addon::CInstancePVRClient, public IConnectionListener {
 public:
  // `clock` times the update thread, the connection manager and every wait
  // of the Jellyfin objects. Throws std::logic_error when the host runs the
  // add-on in its single-instance way.
  explicit Tunora(const mivu::addon::IInstanceInfo& info,
                  std::shared_ptr<utilities::Clock> clock = utilities::SystemClock());
  // Stops the connection manager, then the update thread, before anything
  // they use goes.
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

  // --- setting changes (TunoraSettings.cpp) ---

  // Runs the action buttons, ignores the keys the add-on writes itself and
  // has the update thread reload channels after any other change.
  void OnSettingChanged(const std::string& key, const mivu::addon::CSettingValue& value);
  // The user asked for a restart; every later setting change answers so.
  bool RestartRequested() const { return m_restartRequested; }

 private:
  // The Jellyfin objects and catch-up state as one request sees them.
  std::shared_ptr<jellyfin::JellyfinChannelLoader> ChannelLoader();
  // Loads channels and groups into fresh tables, without the instance
  // lock, and swaps them in under it; answers whether the load succeeded.
  bool LoadChannelTables(jellyfin::JellyfinChannelLoader& loader);
  // The update thread (TunoraUpdates.cpp).
  void Process();
  void StartUpdateThread();
  void StopUpdateThread();
  // Appends the play session id of the current server stream, if any.
  void TagStreamSession(std::vector<mivu::addon::PVRStreamProperty>& properties);

  const std::shared_ptr<utilities::Clock> m_clock;
  std::shared_ptr<InstanceSettings> m_settings;
  data::Channel m_currentChannel;
  Channels m_channels;
  ChannelGroups m_channelGroups;
  std::unique_ptr<ConnectionManager> m_connectionManager;
  jellyfin::SharedClient m_sharedClient;
  std::shared_ptr<jellyfin::JellyfinChannelLoader> m_channelLoader;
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
};

}  // namespace tunora
