// Tunora: construction, start, the connection manager's calls and
// destruction.
#include "Tunora.h"

#include <mivu/Log.h>

#include "tunora/jellyfin/JellyfinAuth.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/jellyfin/TimerFormat.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/Toast.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora {

namespace {

using utilities::Logger;
using utilities::LogLevel;
using utilities::Toast;

constexpr uint32_t kInsecureConnectionWarning = 30727;
constexpr uint32_t kLoginRejected = 30833;

}  // namespace

Tunora::Tunora(const mivu::addon::IInstanceInfo& info, std::shared_ptr<utilities::Clock> clock)
    : CInstancePVRClient(info),
      m_clock(std::move(clock)),
      m_settings(std::make_shared<InstanceSettings>()),
      m_currentChannel(m_settings),
      m_channels(m_settings),
      m_channelGroups(m_channels, m_settings),
      m_updateSleeper(m_clock) {
  m_channels.Clear();
  m_channelGroups.Clear();
  // Until the first load the host must not take the empty tables for the
  // server's: its requests then answer with a server error.
  if (m_settings->IsLoggedIn()) {
    // Set only with a stored login: without one, ConnectionEstablished returns before any load,
    // and nothing would replace the failed state.
    m_channels.SetChannelsLoadFailed(true);
    m_channelGroups.SetChannelGroupsLoadFailed(true);
  }
  m_connectionManager = std::make_unique<ConnectionManager>(*this, m_settings, m_clock);
  m_auth = std::make_shared<jellyfin::JellyfinAuth>(m_settings, m_clock);
}

Tunora::~Tunora() {
  // The connection manager stops first because ConnectionEstablished starts the update thread,
  // which could otherwise be running again after StopUpdateThread.
  m_connectionManager->Stop();
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s Stopping update thread...", "~Tunora");
  StopUpdateThread();
  // Set before the wake-up, so that a woken waiter already finds it true.
  m_stopping = true;
  m_clock->WakeWaiters();
  {
    // The joins run before m_mutex is taken, since a thread being joined may still need it, for
    // example through GetChannel. They do hold m_timerOpsMutex, so a thread must not wait for that
    // one on its way out.
    std::lock_guard<std::mutex> lock(m_timerOpsMutex);
    for (TimerOp& op : m_timerOps)
      if (op.thread.joinable()) op.thread.join();
    m_timerOps.clear();
  }
  // ChannelLoader() locks m_mutex itself, so this has to precede the lock below; std::mutex cannot
  // be locked twice by one thread.
  if (const auto loader = ChannelLoader()) loader->CloseLiveStream();
  std::lock_guard<std::mutex> lock(m_mutex);
  m_channels.Clear();
  m_channelGroups.Clear();
  m_connectionManager.reset();
}

// True does not mean connected: login and loading happen in ConnectionEstablished. That method
// locks m_mutex too, so it must not run on this thread while Start is being called.
bool Tunora::Initialise() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_connectionManager->Start();
  return true;
}

void Tunora::ReportConnectionState(const std::string& connection, PVR_CONNECTION_STATE state,
                                   const std::string& message) {
  // The qualified name reaches the base class; without it this method would call itself.
  CInstancePVRClient::ReportConnectionState(connection, state, message);
}

void Tunora::ConnectionLost() { Logger::Log(LogLevel::LEVEL_INFO, "%s Connection lost.", "ConnectionLost"); }

// Returns true when the channels were loaded or when there is no login to use, and false when the
// server rejects the login or the channels fail to load.
bool Tunora::ConnectionEstablished() {
  m_settings->ReadSettings();
  if (!m_settings->IsLoggedIn()) {
    Logger::Log(LogLevel::LEVEL_INFO, "%s - Not logged in, skipping authentication. Use addon settings to log in.",
                "ConnectionEstablished");
    return true;
  }
  if (!m_insecureWarningShown && m_settings->IsInsecureRemoteConnection()) {
    m_insecureWarningShown = true;
    Toast::Warning(kInsecureConnectionWarning);
  }

  auto client = std::make_shared<jellyfin::JellyfinClient>(m_settings, m_clock);
  m_sharedClient.Set(client);
  m_auth->SetClient(client);
  Logger::Log(LogLevel::LEVEL_INFO, "%s Connecting to Jellyfin at %s", "ConnectionEstablished",
              utilities::WebUtils::RedactUrl(client->GetBaseUrl()).c_str());
  if (!client->Authenticate()) {
    Logger::Log(LogLevel::LEVEL_ERROR,
                "%s - Authentication failed. Token may have expired \u2014 please log in again.",
                "ConnectionEstablished");
    // One message per run of failures: after fail, fail, success, fail, the first and the fourth
    // attempt show it.
    if (!m_authFailureNotified) Toast::Error(kLoginRejected);
    m_authFailureNotified = true;
    return false;
  }
  m_authFailureNotified = false;
  Logger::Log(LogLevel::LEVEL_INFO, "%s Authenticated, loading channels", "ConnectionEstablished");
  m_auth->FetchAndStoreServerName();

  // A reload of the update thread must not overlap this one, or the tables
  // and the loader's id maps could come from different loads.
  StopUpdateThread();
  std::shared_ptr<jellyfin::JellyfinChannelLoader> loader = ChannelLoader();
  if (loader) {
    // The loader is kept across reconnects and only its client changes, so whoever already holds
    // it, such as the recording manager, goes on using the same one.
    loader->SetClient(client);
  } else {
    loader = std::make_shared<jellyfin::JellyfinChannelLoader>(client, m_settings);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_channelLoader = loader;
  }
  const bool loaded = LoadChannelTables(*loader);
  // Runs after the channel tables are in place, because the manager looks channels up in them. The
  // reload happens even when the channels failed to load.
  const int changes = PrepareRecordingManager(client, loader)->Reload();

  mivu::Log(ADDON_LOG_INFO, "%s Starting separate client update thread...", "ConnectionEstablished");
  StartUpdateThread();
  if (loaded) {
    RequestChannelsRefresh();
    RequestChannelGroupsRefresh();
  }
  // The result is a set of bits, so one reload can ask for both refreshes, and neither affects the
  // return value.
  if ((changes & jellyfin::timer_format::kTimersChanged) != 0) RequestTimersRefresh();
  if ((changes & jellyfin::timer_format::kRecordingsChanged) != 0) RequestRecordingsRefresh();
  return loaded;
}

bool Tunora::GetChannel(const mivu::addon::PVRChannel& channel, data::Channel& out) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_channels.GetChannel(channel, out);
}

bool Tunora::GetChannel(int uniqueId, data::Channel& out) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_channels.GetChannel(uniqueId, out);
}

// Null until a first login has succeeded. The returned copy keeps the loader alive after the lock
// is released.
std::shared_ptr<jellyfin::JellyfinChannelLoader> Tunora::ChannelLoader() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_channelLoader;
}

std::shared_ptr<jellyfin::JellyfinRecordingManager> Tunora::RecordingManager() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_recordingManager;
}

std::shared_ptr<jellyfin::JellyfinRecordingManager> Tunora::PrepareRecordingManager(
    const std::shared_ptr<jellyfin::JellyfinClient>& client,
    const std::shared_ptr<jellyfin::JellyfinChannelLoader>& loader) {
  // An existing manager gets only the new client; the loader argument matters just for the first
  // call.
  if (auto manager = RecordingManager()) {
    manager->SetClient(client);
    return manager;
  }
  auto manager = std::make_shared<jellyfin::JellyfinRecordingManager>(client, loader, m_settings, m_clock);
  // Each look-up takes the instance lock for the look-up and copy alone.
  manager->SetChannelLookup([this](int uniqueId, data::Channel& channel) { return GetChannel(uniqueId, channel); });
  // Stored only after the look-up is set, so that no other thread can get a manager without one.
  std::lock_guard<std::mutex> lock(m_mutex);
  m_recordingManager = manager;
  return manager;
}

// Fills local tables without holding the lock, so look-ups keep answering from the old ones while
// the server is asked, then swaps both under a single lock. The swap happens after a failed load
// as well.
bool Tunora::LoadChannelTables(jellyfin::JellyfinChannelLoader& loader) {
  Channels channels(m_settings);
  ChannelGroups groups(channels, m_settings);
  channels.Init();
  groups.Init();
  const bool loaded = loader.LoadChannels(channels, groups);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_channels = std::move(channels);
  // The local groups were built on the local channels, which end with this call, so their contents
  // are taken over instead of the object itself.
  m_channelGroups.TakeContentsOf(groups);
  return loaded;
}

}  // namespace tunora
