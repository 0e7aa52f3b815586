/*
 * Keeps a time that moves only when something waits: a wait jumps to its deadline and adds the
 * span skipped to a total. Wall and steady time derive from the same value, and one mutex guards
 * it and the total.
 */
#include "tunora/jellyfin/tests/SteppingClock.h"

namespace tunora::jellyfin::testing {

std::time_t SteppingClock::WallTime() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // m_now starts at one hour, so the first reading is 1700000000 + 3600 = 1700003600.
  return 1700000000 + std::chrono::duration_cast<std::chrono::seconds>(m_now.time_since_epoch()).count();
}

utilities::Clock::SteadyTime SteppingClock::SteadyNow() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_now;
}

bool SteppingClock::WaitUntil(SteadyTime deadline, const std::atomic<bool>& interrupted) {
  if (interrupted.load()) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  // A deadline already reached neither turns time back nor adds to the total.
  if (deadline > m_now) {
    m_waited += std::chrono::duration_cast<std::chrono::milliseconds>(deadline - m_now);
    m_now = deadline;
  }
  return true;
}

std::chrono::milliseconds SteppingClock::TotalWaited() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_waited;
}

}  // namespace tunora::jellyfin::testing
