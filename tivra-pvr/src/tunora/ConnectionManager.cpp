/*
 * Watches the server from a background thread by pinging it at intervals and turning the results
 * into connection states for the listener. SetState is the gate: it drops repeated states and,
 * while suspended, every change, and its return value tells the ping loop whether something was
 * reported. Sleep and wake calls only switch the suspended flag, which the loop reads. Start and
 * Stop control the thread through the running flag and the interruptible sleeper.
 */
#include "tunora/ConnectionManager.h"

#include "tunora/utilities/Logger.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora {

namespace {

using utilities::Logger;
using utilities::LogLevel;
using utilities::WebUtils;

constexpr std::chrono::milliseconds kSleepStep{500};
// After this many failed pings in a row the retries slow to the full interval.
constexpr int kQuickRetries = 5;

}  // namespace

ConnectionManager::ConnectionManager(IConnectionListener& listener, std::shared_ptr<InstanceSettings> settings,
                                     std::shared_ptr<utilities::Clock> clock)
    : m_connectionListener(listener), m_settings(std::move(settings)), m_sleeper(std::move(clock)) {}

// Stopping notifies the listener, so the listener must outlive this object.
ConnectionManager::~ConnectionManager() { Stop(); }

void ConnectionManager::Start() {
  SetState(PVR_CONNECTION_STATE_CONNECTING);
  m_sleeper.Reset();
  // Set before the thread exists, since Process would otherwise find it false and return at once.
  // A previous thread must have been stopped: assigning over a joinable std::thread ends the
  // program.
  m_running = true;
  m_thread = std::thread([this] { Process(); });
}

void ConnectionManager::Stop() {
  // Cleared before the interrupt, so that the woken thread sees it and leaves its loop.
  m_running = false;
  m_sleeper.Interrupt();
  // Joined without holding the mutex, because the thread may need it in SetState to finish. For
  // the same reason a listener must not call Stop from a callback on that thread.
  if (m_thread.joinable()) m_thread.join();
  std::lock_guard<std::mutex> lock(m_mutex);
  // Called on each Stop whatever the last state was, with the mutex held; the callback must not
  // enter a method here that locks it.
  m_connectionListener.ConnectionLost();
}

void ConnectionManager::OnSleep() {
  std::lock_guard<std::mutex> lock(m_mutex);
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s going to sleep", "OnSleep");
  m_suspended = true;
}

void ConnectionManager::OnWake() {
  std::lock_guard<std::mutex> lock(m_mutex);
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s Waking up", "OnWake");
  m_suspended = false;
}

bool ConnectionManager::SetState(PVR_CONNECTION_STATE state) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (state == m_state || m_suspended) return false;
    const PVR_CONNECTION_STATE previous = m_state;
    m_state = state;
    Logger::Log(LogLevel::LEVEL_DEBUG, "connection state change (%d -> %d)", static_cast<int>(previous),
                static_cast<int>(state));
  }
  // The listener is called after the lock is released, so a slow callback does not block OnSleep
  // or OnWake.
  if (state == PVR_CONNECTION_STATE_CONNECTED)
    m_establishFailed = !m_connectionListener.ConnectionEstablished();
  else if (state == PVR_CONNECTION_STATE_UNREACHABLE)
    m_connectionListener.ConnectionLost();
  // The host shows this text; a password in the address stays hidden.
  m_connectionListener.ReportConnectionState(WebUtils::RedactUrl(m_settings->GetJellyfinBaseUrl()), state, "");
  return true;
}

void ConnectionManager::SteppedSleep(std::chrono::milliseconds duration) {
  if (duration.count() < 0 || !m_running) return;
  // Rounds up to whole steps and always beyond the given time: 1200 ms becomes 1500 ms, 1000 ms
  // also becomes 1500 ms, and 0 becomes 500 ms.
  m_sleeper.SleepFor((duration / kSleepStep + 1) * kSleepStep);
}

void ConnectionManager::Process() {
  // Read once: a new interval takes effect with a new manager.
  const std::chrono::milliseconds fullWait = m_settings->GetConnectionCheckPeriod();
  const std::chrono::milliseconds halfWait = fullWait / 2;

  bool addressRefusalLogged = false;
  while (m_running) {
    if (m_suspended) {
      // Stays here without pinging until a wake-up or a stop; a wake-up is noticed after the
      // current wait.
      while (m_running) {
        Logger::Log(LogLevel::LEVEL_DEBUG, "%s - suspended, waiting for wakeup...", "Process");
        SteppedSleep(fullWait);
        if (!m_suspended) break;
      }
      if (!m_running) break;
    }

    const std::string url = m_settings->GetJellyfinBaseUrl() + "/System/Ping";
    const int timeoutSeconds = m_settings->GetConnectionCheckTimeout();
    // Without an address no state is reported. The settings are read again in each round, so an
    // address entered later is picked up.
    if (m_settings->GetJellyfinServerAddress().empty()) {
      SteppedSleep(fullWait);
      continue;
    }
    // An address that cannot be used is not contacted, nor any name in it
    // looked up; the log says once why, without the address.
    if (const std::string problem = m_settings->GetJellyfinAddressProblem(); !problem.empty()) {
      if (!addressRefusalLogged)
        Logger::Log(LogLevel::LEVEL_ERROR, "%s - The server address cannot be used: %s", "Process", problem.c_str());
      addressRefusalLogged = true;
      SteppedSleep(fullWait);
      continue;
    }

    if (WebUtils::Check(url, timeoutSeconds, false)) {
      // SetState returns false when already connected, which is when a failed
      // ConnectionEstablished is tried again, once per successful ping until it succeeds. After a
      // fresh change it returns true, so the listener is not called twice in one round.
      if (!SetState(PVR_CONNECTION_STATE_CONNECTED) && m_establishFailed && !m_suspended)
        m_establishFailed = !m_connectionListener.ConnectionEstablished();
      m_failedPings = 0;
      SteppedSleep(fullWait);
      continue;
    }

    if (m_failedPings == 0)
      Logger::Log(LogLevel::LEVEL_ERROR, "%s - unable to connect to: %s", "Process", WebUtils::RedactUrl(url).c_str());
    SetState(PVR_CONNECTION_STATE_UNREACHABLE);
    // The counter stops at 6. Failures 1 to 5 wait half the interval and from the sixth on the
    // full one: with a period of 60 s, about 30 s and then about 60 s.
    if (m_failedPings <= kQuickRetries) ++m_failedPings;
    SteppedSleep(m_failedPings > kQuickRetries ? fullWait : halfWait);
  }
}

}  // namespace tunora
