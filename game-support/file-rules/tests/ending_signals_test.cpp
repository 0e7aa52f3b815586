// The ending signals wait while a file is written, whichever thread the
// system hands them to, and the process's own actions for them stay. Each
// case runs in a child process, whose signal actions it may change.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "TestSignals.h"
#include "file-rules/ending_signals.h"

namespace {

void OwnHandler(int) {}
void LaterHandler(int) {}

// How the process takes `signalNumber` now.
std::string ActionOf(int signalNumber) {
  struct sigaction current {};
  sigaction(signalNumber, nullptr, &current);
  if (current.sa_handler == SIG_DFL) return "default";
  if (current.sa_handler == SIG_IGN) return "ignored";
  if (current.sa_handler == OwnHandler) return "own";
  if (current.sa_handler == LaterHandler) return "later";
  return "held";
}

std::string Actions() {
  return "hup " + ActionOf(SIGHUP) + ", int " + ActionOf(SIGINT) + ", quit " + ActionOf(SIGQUIT) + ", term " +
         ActionOf(SIGTERM);
}

// A signal sent to the process goes to a thread that does not hold it: the
// other thread here. It waits all the same, and ends the process once the
// hold ends, as it would have.
TEST(EndingSignalsHeld, ASignalToTheProcessWaitsWhicheverThreadTakesIt) {
  EXPECT_EXIT(
      {
        ::signal(SIGTERM, SIG_DFL);
        std::promise<void> never;
        std::thread other([future = never.get_future()] { future.wait(); });
        other.detach();
        {
          const file_rules::EndingSignalsHeld held;
          kill(getpid(), SIGTERM);
          // Until the other thread has taken it.
          mivu::test_signals::WaitUntilTaken(SIGTERM);
          std::fputs("the hold ends\n", stderr);
        }
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGTERM), "the hold ends");
}

// Ignored signals stay ignored and the process's own handlers stay; those
// left to the default are held meanwhile, and get it back unless the
// process sets an action of its own meanwhile.
TEST(EndingSignalsHeld, TheProcessActionsChangeOnlyWhileHeld) {
  EXPECT_EXIT(
      {
        ::signal(SIGHUP, SIG_IGN);
        ::signal(SIGINT, OwnHandler);
        ::signal(SIGQUIT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        std::string seen;
        {
          const file_rules::EndingSignalsHeld held;
          seen = Actions();
          ::signal(SIGTERM, LaterHandler);
        }
        std::fprintf(stderr, "while held: %s; after: %s\n", seen.c_str(), Actions().c_str());
        std::exit(0);
      },
      testing::ExitedWithCode(0),
      "while held: hup ignored, int own, quit held, term held; after: hup ignored, int own, quit default, term later");
}

}  // namespace
