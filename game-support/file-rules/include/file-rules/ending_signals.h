// The signals that end a process from outside, which a file being written
// waits for (the puzzle core) or cleans up after (the tools' interim files).
#pragma once

#include <signal.h>

#include <cstddef>
#include <iterator>

namespace file_rules {

// A closed terminal, Ctrl-C, Ctrl-\ and kill's default.
inline constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
inline constexpr size_t kEndingSignalCount = std::size(kEndingSignals);

// kEndingSignals as a set.
sigset_t EndingSignalSet();

// Gives `handler` (with `flags`, every ending signal held while it runs) to
// each ending signal the process has left at its default action, and marks
// which in `taken` (by place in kEndingSignals). Signals the process
// ignores (a background job's SIGINT, nohup's SIGHUP) or handles itself
// keep what it set.
void TakeDefaultEndingSignals(void (*handler)(int), int flags, bool (&taken)[kEndingSignalCount]);

// Makes an ending signal that would end the process wait while it lives,
// whichever thread the system hands it to, and end the process once it
// goes. A signal mask holds signals on one thread only, so the calling
// thread holds them and each ending signal whose action is still the
// default gets, meanwhile, a handler that only notes it (for the other
// threads); when this goes, the default comes back, unless the process has
// set another action since, and a noted signal is sent again. Signals the
// process ignores stay ignored, and its own handlers stay and run (on other
// threads at once, on this one when this goes): the process's actions are
// changed only while this lives. One at a time in a process.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t m_previous;
  // Which of kEndingSignals have the noting handler.
  bool m_noting[kEndingSignalCount] = {};
};

}  // namespace file_rules
