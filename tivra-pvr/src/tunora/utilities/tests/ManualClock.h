#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <mutex>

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

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::chrono::milliseconds m_wallTime;
  SteadyTime m_steadyTime;
  size_t m_waiters = 0;
};

}  // namespace tunora::utilities::testing
