#include "file-rules/ending_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>

namespace file_rules {

namespace {

// The ending signals that came while held, by their place in
// kEndingSignals; the handler may run on any thread at any moment.
std::atomic<bool> noted[kEndingSignalCount];
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets the notes");

void NoteEndingSignal(int signalNumber) {
  for (size_t index = 0; index < kEndingSignalCount; ++index) {
    if (kEndingSignals[index] == signalNumber) {
      noted[index].store(true);
    }
  }
}

// Whether `signalNumber`'s action is `handler`, as given without
// SA_SIGINFO (SIG_DFL: the default).
bool ActionIs(int signalNumber, void (*handler)(int)) {
  struct sigaction current {};
  return sigaction(signalNumber, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
         current.sa_handler == handler;
}

}  // namespace

void TakeDefaultEndingSignals(void (*handler)(int), int flags, bool (&taken)[kEndingSignalCount]) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = EndingSignalSet();
  action.sa_flags = flags;
  for (size_t index = 0; index < kEndingSignalCount; ++index) {
    taken[index] =
        ActionIs(kEndingSignals[index], SIG_DFL) && sigaction(kEndingSignals[index], &action, nullptr) == 0;
  }
}

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signalNumber : kEndingSignals) {
    sigaddset(&set, signalNumber);
  }
  return set;
}

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t ending = EndingSignalSet();
  pthread_sigmask(SIG_BLOCK, &ending, &m_previous);
  for (std::atomic<bool>& note : noted) {
    note.store(false);
  }
  // The thread interrupted goes on with what it was doing.
  TakeDefaultEndingSignals(NoteEndingSignal, SA_RESTART, m_noting);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  for (size_t index = 0; index < kEndingSignalCount; ++index) {
    if (m_noting[index] && ActionIs(kEndingSignals[index], NoteEndingSignal)) {
      sigaction(kEndingSignals[index], &fallback, nullptr);
    }
  }
  pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
  // Sent to the process, as it came: a thread that does not hold it takes
  // it, or one that waits for it.
  for (size_t index = 0; index < kEndingSignalCount; ++index) {
    if (m_noting[index] && noted[index].exchange(false)) {
      kill(getpid(), kEndingSignals[index]);
    }
  }
}

}  // namespace file_rules
