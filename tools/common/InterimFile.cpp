#include "InterimFile.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace mivu::tools {

namespace {

// The interim files of this process, in slots that the signal handler reads
// without a lock: it may run at any moment, on any thread.
enum SlotState : int { kFree, kFilling, kHeld, kRemoving };

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots' states");

// More interim files than a tool ever has open at once.
constexpr int kSlotCount = 16;
Slot slots[kSlotCount];

// Names tried beside one file before giving up.
constexpr int kMostNames = 100;

void RemoveInterimFilesAndEnd(int signalNumber) {
  for (Slot& slot : slots) {
    int held = kHeld;
    if (slot.state.compare_exchange_strong(held, kRemoving)) {
      unlink(slot.path);
    }
  }
  // The signal is held while this handler runs; once it returns, the
  // process ends as the signal would have ended it.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigaction(signalNumber, &action, nullptr);
  raise(signalNumber);
}

// Takes SIGINT and SIGTERM, unless the process has set what they do: a
// background job ignores SIGINT, and a program with handlers of its own
// keeps them.
void RemoveOnEndingSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveInterimFilesAndEnd;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  for (const int signalNumber : {SIGINT, SIGTERM}) {
    struct sigaction current {};
    if (sigaction(signalNumber, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
        current.sa_handler == SIG_DFL) {
      sigaction(signalNumber, &action, nullptr);
    }
  }
}

// Keeps SIGINT and SIGTERM off this thread while a file is created and its
// slot marked, so that none comes between the two.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, &m_previous);
  }
  ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t m_previous;
};

int ClaimSlot() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    int expected = kFree;
    if (slots[slot].state.compare_exchange_strong(expected, kFilling)) {
      return slot;
    }
  }
  return -1;
}

// One name per process, so that two runs never share one.
std::string InterimName(const std::string& besidePath, int attempt) {
  const std::string name = besidePath + ".partial-" + std::to_string(getpid());
  return attempt == 0 ? name : name + "." + std::to_string(attempt);
}

// Creates the file at `name` in `slot`; -1 with the system's error number
// in `reason` on failure.
int CreateInSlot(const std::string& name, mode_t mode, int slot, int& reason) {
  if (name.size() >= sizeof(slots[slot].path)) {
    reason = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(slots[slot].path, name.c_str(), name.size() + 1);
  const EndingSignalsHeld held;
  // O_EXCL makes a new file: neither one that stands at the name nor the
  // target of a link planted there.
  const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
  reason = errno;
  if (descriptor >= 0) {
    slots[slot].state.store(kHeld);
  }
  return descriptor;
}

}  // namespace

InterimFile::~InterimFile() { Remove(); }

int InterimFile::Create(const std::string& besidePath, mode_t mode, std::string& error) {
  Remove();
  const int slot = ClaimSlot();
  if (slot < 0) {
    error = "too many files are being written at once";
    return -1;
  }
  RemoveOnEndingSignals();
  int reason = EEXIST;
  for (int attempt = 0; attempt < kMostNames && reason == EEXIST; ++attempt) {
    const std::string name = InterimName(besidePath, attempt);
    const int descriptor = CreateInSlot(name, mode, slot, reason);
    if (descriptor >= 0) {
      m_path = name;
      m_slot = slot;
      return descriptor;
    }
  }
  slots[slot].state.store(kFree);
  error = std::strerror(reason);
  return -1;
}

void InterimFile::Forget() {
  if (m_slot >= 0) {
    // A slot that a handler has taken stays taken: the process is ending.
    int held = kHeld;
    slots[m_slot].state.compare_exchange_strong(held, kFree);
  }
  m_slot = -1;
  m_path.clear();
}

void InterimFile::Remove() {
  if (!m_path.empty()) {
    unlink(m_path.c_str());
  }
  Forget();
}

}  // namespace mivu::tools
