// Signals that tests send to their own process.
#pragma once

namespace mivu::test_signals {

// Waits until a signal sent to the process has been taken by some thread.
// The limit is long (60 s): only a signal that nothing takes reaches it.
void WaitUntilTaken(int signalNumber);

}  // namespace mivu::test_signals
