/*
 * Keeps a wall time and a steady time that change only on request, and lets threads sleep against
 * the steady one. One mutex guards the times, the deadlines and the wait counter, and one
 * condition variable serves both the sleepers and the tests that watch them. A test typically
 * awaits a sleeper, then advances the time.
 */
#include "tunora/utilities/tests/ManualClock.h"

namespace tunora::utilities::testing {

ManualClock::ManualClock(std::time_t wallTime)
    : m_wallTime(std::chrono::seconds(wallTime)), m_steadyTime(std::chrono::hours(1)) {}

std::time_t ManualClock::WallTime() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // floor rounds down even before the epoch: 1999 ms gives 1, and -1 ms gives -1.
  return static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(m_wallTime).count());
}

Clock::SteadyTime ManualClock::SteadyNow() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_steadyTime;
}

bool ManualClock::WaitUntil(SteadyTime deadline, const std::atomic<bool>& interrupted) {
  std::unique_lock<std::mutex> lock(m_mutex);
  // The deadline is entered before the notification, so a test woken in AwaitWaiters already finds
  // it.
  const auto waiting = m_deadlines.insert(deadline);
  ++m_waitsBegun;
  m_changed.notify_all();
  m_changed.wait(lock, [&] { return interrupted.load() || m_steadyTime >= deadline; });
  // Erasing by iterator removes this thread's entry alone, even when another thread sleeps to the
  // same deadline.
  m_deadlines.erase(waiting);
  m_changed.notify_all();
  // An interruption wins over a deadline reached at the same time.
  return !interrupted.load();
}

// Set the interrupted flag before calling this. Taking the mutex keeps the notification from
// falling between a sleeper's check of the flag and its going to sleep.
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
  m_changed.wait(lock, [&] { return m_deadlines.size() >= count; });
}

size_t ManualClock::WaitsBegun() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_waitsBegun;
}

bool ManualClock::AwaitWaitsBegun(size_t count) {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_waitsBegun >= count; });
}

bool ManualClock::AwaitSleepers(size_t count) {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_changed.wait_for(lock, std::chrono::seconds(30), [&] {
    // A thread that was woken but has not yet removed its entry still has a deadline at or before
    // the present, so the earliest entry shows whether any is left.
    return m_deadlines.size() >= count && *m_deadlines.begin() > m_steadyTime;
  });
}

std::chrono::milliseconds ManualClock::TimeToNextDeadline() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_deadlines.empty()) return std::chrono::milliseconds(0);
  return std::chrono::duration_cast<std::chrono::milliseconds>(*m_deadlines.begin() - m_steadyTime);
}

}  // namespace tunora::utilities::testing
