#pragma once

#include <atomic>
#include <chrono>
#include <memory>

#include "tunora/utilities/Clock.h"

namespace tunora::utilities {

// An interruptible sleep on a Clock, for one background thread and the
// thread that stops it. Interrupt wakes the current sleep and makes every
// later sleep return at once until Reset.
class Sleeper {
 public:
  explicit Sleeper(std::shared_ptr<Clock> clock);
  Sleeper(const Sleeper&) = delete;
  Sleeper& operator=(const Sleeper&) = delete;

  // Answers true when the whole duration passed, false when interrupted.
  bool SleepFor(std::chrono::milliseconds duration);
  void Interrupt();
  void Reset();
  bool IsInterrupted() const;

  const std::shared_ptr<Clock>& GetClock() const { return m_clock; }

 private:
  std::shared_ptr<Clock> m_clock;
  std::atomic<bool> m_interrupted{false};
};

}  // namespace tunora::utilities
