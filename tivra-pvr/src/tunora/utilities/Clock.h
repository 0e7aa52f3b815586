#pragma once

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>

namespace tunora::utilities {

// The one source of time for every timed behaviour of the add-on, so that
// tests can move time forward instead of sleeping. Implementations are safe
// to call from any thread.
class Clock {
 public:
  using SteadyTime = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;

  // Seconds since the epoch (64-bit).
  virtual std::time_t WallTime() const = 0;
  // A monotonic time for intervals and deadlines.
  virtual SteadyTime SteadyNow() const = 0;
  // Blocks until SteadyNow() reaches `deadline` or `interrupted` reads
  // true; answers false when interrupted. Whoever sets the flag must call
  // WakeWaiters afterwards.
  virtual bool WaitUntil(SteadyTime deadline, const std::atomic<bool>& interrupted) = 0;
  // Makes every current WaitUntil look at its flag again.
  virtual void WakeWaiters() = 0;
};

// The process-wide clock backed by the system's clocks.
std::shared_ptr<Clock> SystemClock();

}  // namespace tunora::utilities
