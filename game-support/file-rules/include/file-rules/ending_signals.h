// The signals that end a process from outside, which a file being written
// waits for (the puzzle core) or cleans up after (the tools' interim files).
#pragma once

#include <signal.h>

namespace file_rules {

// A closed terminal, Ctrl-C, Ctrl-\ and kill's default.
inline constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// kEndingSignals as a set.
sigset_t EndingSignalSet();

// Keeps the ending signals off the calling thread while it lives; one that
// comes meanwhile takes effect when it goes.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t m_previous;
};

}  // namespace file_rules
