#include "tunora/utilities/Clock.h"

#include <condition_variable>
#include <mutex>

namespace tunora::utilities {

namespace {

class RealClock final : public Clock {
 public:
  std::time_t WallTime() const override {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  }

  SteadyTime SteadyNow() const override { return std::chrono::steady_clock::now(); }

  bool WaitUntil(SteadyTime deadline, const std::atomic<bool>& interrupted) override {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_until(lock, deadline, [&] { return interrupted.load(); });
    return !interrupted.load();
  }

  void WakeWaiters() override {
    // Taking the lock orders the caller's flag store before any waiter's
    // next look at it, so no wake-up is lost.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wake.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_wake;
};

}  // namespace

std::shared_ptr<Clock> SystemClock() {
  static const std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
  return clock;
}

}  // namespace tunora::utilities
