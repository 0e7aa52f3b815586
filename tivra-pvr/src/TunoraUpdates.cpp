// Tunora: the update thread, which polls timers and recordings and reloads
// channels when they are due or a setting changed.
#include <chrono>

#include "Tunora.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/jellyfin/TimerFormat.h"
#include "tunora/utilities/Logger.h"

namespace tunora {

namespace {

constexpr std::chrono::seconds kPassInterval{2};
// Lets a burst of setting changes settle before the reload reads them.
constexpr std::chrono::seconds kReloadPause{1};

}  // namespace

void Tunora::StartUpdateThread() {
  m_updateSleeper.Reset();
  m_running = true;
  m_updateThread = std::thread([this] { Process(); });
}

void Tunora::StopUpdateThread() {
  m_running = false;
  m_updateSleeper.Interrupt();
  if (m_updateThread.joinable()) m_updateThread.join();
}

// Intervals are measured on the steady clock, so a change of the wall
// clock neither forces nor delays a reload.
void Tunora::Process() {
  utilities::Clock::SteadyTime previous = m_clock->SteadyNow();
  std::chrono::steady_clock::duration sinceReload{0};
  std::chrono::steady_clock::duration sincePoll{0};
  while (m_running) {
    if (!m_updateSleeper.SleepFor(kPassInterval)) continue;
    const utilities::Clock::SteadyTime now = m_clock->SteadyNow();
    sinceReload += now - previous;
    sincePoll += now - previous;
    previous = now;
    if (sinceReload >= m_settings->GetJellyfinUpdatePeriod()) m_reloadChannels = true;
    if (m_settings->GetJellyfinAccessToken().empty()) continue;

    if (sincePoll >= m_settings->GetTimerRecordingPollPeriod()) {
      if (const auto manager = RecordingManager()) {
        utilities::Logger::Log(utilities::LogLevel::LEVEL_DEBUG, "%s - Polling timers/recordings", "Process");
        PollRecordings(*manager);
        sincePoll = std::chrono::steady_clock::duration::zero();
      }
    }

    if (m_reloadChannels) {
      if (!m_updateSleeper.SleepFor(kReloadPause)) continue;
      // Cleared before the settings are read: a change that arrives during
      // the load asks for another one.
      m_reloadChannels = false;
      m_settings->ReadSettings();
      if (const auto loader = ChannelLoader(); loader && LoadChannelTables(*loader)) {
        RequestChannelsRefresh();
        RequestChannelGroupsRefresh();
      }
      sinceReload = std::chrono::steady_clock::duration::zero();
    }
  }
}

void Tunora::PollRecordings(jellyfin::JellyfinRecordingManager& manager) {
  const int changes = manager.Reload();
  const bool timers = (changes & jellyfin::timer_format::kTimersChanged) != 0;
  const bool recordings = (changes & jellyfin::timer_format::kRecordingsChanged) != 0;
  if (timers) RequestTimersRefresh();
  if (recordings) RequestRecordingsRefresh();
  if (timers || recordings)
    utilities::Logger::Log(utilities::LogLevel::LEVEL_DEBUG, "%s - Poll changed timers=%s recordings=%s", "Process",
                           timers ? "yes" : "no", recordings ? "yes" : "no");
}

}  // namespace tunora
