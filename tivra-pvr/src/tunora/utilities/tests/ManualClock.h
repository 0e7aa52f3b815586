#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <mutex>
#include <set>

#include "tunora/utilities/Clock.h"

namespace tunora::utilities::testing {

// A clock that moves only when a test tells it to. Sleeping threads wake
// when Advance passes their deadline or when they are interrupted.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::time_t wallTime = 1700000000);

  std::time_t WallTime() const override;
  SteadyTime SteadyNow() const override;
  bool WaitUntil(SteadyTime deadline, const std::atomic<bool>& interrupted) override;
  void WakeWaiters() override;

  // Moves wall and steady time forward together.
  void Advance(std::chrono::milliseconds duration);
  void SetWallTime(std::time_t wallTime);
  // Blocks the test until at least `count` threads wait on this clock, so
  // that an Advance reaches a thread that is really asleep.
  void AwaitWaiters(size_t count);
  // How many waits have begun on this clock, and a block until that many
  // have: with one sleeping thread, "its n-th sleep has begun". False when
  // that did not happen within 30 seconds of real time.
  size_t WaitsBegun() const;
  bool AwaitWaitsBegun(size_t count);
  // Blocks until at least `count` threads wait for a deadline still ahead:
  // every thread an Advance woke has gone back to sleep. False when that
  // did not happen within 30 seconds of real time.
  bool AwaitSleepers(size_t count);
  // How long until the earliest deadline of the threads that wait now
  // (zero when none waits), so a test can step to a sleep's end.
  std::chrono::milliseconds TimeToNextDeadline() const;

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::chrono::milliseconds m_wallTime;
  SteadyTime m_steadyTime;
  std::multiset<SteadyTime> m_deadlines;  // one entry per waiting thread
  size_t m_waitsBegun = 0;
};

}  // namespace tunora::utilities::testing
