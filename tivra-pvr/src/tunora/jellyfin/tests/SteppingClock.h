#pragma once

#include <chrono>
#include <mutex>

#include "tunora/utilities/Clock.h"

namespace tunora::jellyfin::testing {

// A clock for code that waits on the calling thread: every wait returns at
// once with time moved to its deadline, and the time waited is summed.
class SteppingClock final : public utilities::Clock {
 public:
  std::time_t WallTime() const override;
  SteadyTime SteadyNow() const override;
  bool WaitUntil(SteadyTime deadline, const std::atomic<bool>& interrupted) override;
  void WakeWaiters() override {}

  std::chrono::milliseconds TotalWaited() const;

 private:
  mutable std::mutex m_mutex;
  SteadyTime m_now{std::chrono::hours(1)};
  std::chrono::milliseconds m_waited{0};
};

}  // namespace tunora::jellyfin::testing
