#include "file-rules/ending_signals.h"

#include <pthread.h>

namespace file_rules {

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
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }

}  // namespace file_rules
