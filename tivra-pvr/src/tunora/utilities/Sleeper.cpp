#include "tunora/utilities/Sleeper.h"

#include <utility>

namespace tunora::utilities {

Sleeper::Sleeper(std::shared_ptr<Clock> clock) : m_clock(std::move(clock)) {}

bool Sleeper::SleepFor(std::chrono::milliseconds duration) {
  if (m_interrupted.load()) return false;
  return m_clock->WaitUntil(m_clock->SteadyNow() + duration, m_interrupted);
}

void Sleeper::Interrupt() {
  m_interrupted.store(true);
  m_clock->WakeWaiters();
}

void Sleeper::Reset() { m_interrupted.store(false); }

bool Sleeper::IsInterrupted() const { return m_interrupted.load(); }

}  // namespace tunora::utilities
