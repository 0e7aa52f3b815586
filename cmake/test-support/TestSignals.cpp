/*
 * Polls the pending signals once a millisecond until the given one is gone, a query fails or the
 * time limit passes; the caller is not told which.
 */
#include "TestSignals.h"

#include <signal.h>

#include <chrono>
#include <thread>

namespace mivu::test_signals {

void WaitUntilTaken(int signalNumber) {
  // The steady clock keeps the limit unaffected by changes to the system time.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  sigset_t pending;
  while (sigpending(&pending) == 0 && sigismember(&pending, signalNumber) == 1 &&
         std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace mivu::test_signals
