#pragma once

#include <mivu/c-api/pvr_general.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "tunora/IConnectionListener.h"
#include "tunora/InstanceSettings.h"
#include "tunora/utilities/Clock.h"
#include "tunora/utilities/Sleeper.h"

namespace tunora {

// Watches whether the Jellyfin server answers: a thread of its own pings
// "/System/Ping" every "connectioncheckinterval" seconds (the first five
// retries after a failure at half the interval), keeps the connection state
// and tells the listener and the host of every change. While the host
// sleeps it neither pings nor changes state.
//
// States: none (0) -> connecting (7, Start) -> connected (5, a ping
// answered) <-> unreachable (1, a ping failed). The host hears of the
// connecting state on the thread that calls Start, of the others on the
// ping thread; of the connected state only after the listener's
// ConnectionEstablished has returned.
//
// `listener` must outlive this object. This object never takes the
// caller's locks: the caller may hold one around Start, and around the
// destructor once Stop has ended the thread. Stop waits for the ping
// thread, so it must not run under a lock that the listener's operations
// take.
class ConnectionManager {
 public:
  ConnectionManager(IConnectionListener& listener, std::shared_ptr<InstanceSettings> settings,
                    std::shared_ptr<utilities::Clock> clock = utilities::SystemClock());
  // Stops the thread as Stop does.
  ~ConnectionManager();

  ConnectionManager(const ConnectionManager&) = delete;
  ConnectionManager& operator=(const ConnectionManager&) = delete;

  // Reports the connecting state, then starts the ping thread. Once.
  void Start();
  // Ends the ping thread (a sleep under way ends at once) and waits for
  // it, then calls the listener's ConnectionLost. The state is kept.
  void Stop();
  // The host goes to sleep / wakes up. After OnWake pinging resumes at the
  // end of the wait under way.
  void OnSleep();
  void OnWake();

 private:
  // False when `state` is the current one or the manager is suspended;
  // otherwise records it, calls the listener (connected: establish;
  // unreachable: lost) and then reports it to the host.
  bool SetState(PVR_CONNECTION_STATE state);
  void Process();
  // Waits in half-second steps, one more than fit into `duration` (a
  // minute's wait lasts 60.5 s); ends at once when the manager stops.
  void SteppedSleep(std::chrono::milliseconds duration);

  IConnectionListener& m_connectionListener;
  std::atomic<bool> m_running{false};
  std::thread m_thread;
  std::mutex m_mutex;  // guards m_state; held around ConnectionLost in Stop
  std::atomic<bool> m_suspended{false};
  PVR_CONNECTION_STATE m_state = PVR_CONNECTION_STATE_UNKNOWN;
  int m_failedPings = 0;          // ping thread only
  bool m_establishFailed = false;  // ping thread only
  std::shared_ptr<InstanceSettings> m_settings;
  utilities::Sleeper m_sleeper;
};

}  // namespace tunora
