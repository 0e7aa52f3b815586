#include "tunora/utilities/tests/ManualClock.h"

namespace tunora::utilities::testing {

ManualClock::ManualClock(std::time_t wallTime)
    : m_wallTime(std::chrono::seconds(wallTime)), m_steadyTime(std::chrono::hours(1)) {}

std::time_t ManualClock::WallTime() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(m_wallTime).count());
}

Clock::SteadyTime ManualClock::SteadyNow() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_steadyTime;
}

bool ManualClock::WaitUntil(SteadyTime deadline, const std::atomic<bool>& interrupted) {
  std::unique_lock<std::mutex> lock(m_mutex);
  ++m_waiters;
  m_changed.notify_all();
  m_changed.wait(lock, [&] { return interrupted.load() || m_steadyTime >= deadline; });
  --m_waiters;
  return !interrupted.load();
}

void ManualClock::WakeWaiters() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_changed.notify_all();
}

void ManualClock::Advance(std::chrono::milliseconds duration) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_wallTime += duration;
  m_steadyTime += duration;
  m_changed.notify_all();
}

void ManualClock::SetWallTime(std::time_t wallTime) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_wallTime = std::chrono::seconds(wallTime);
}

void ManualClock::AwaitWaiters(size_t count) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [&] { return m_waiters >= count; });
}

}  // namespace tunora::utilities::testing
