#include "InterimFile.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "file-rules/ending_signals.h"
#include "file-rules/interim_name.h"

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

// Takes the ending signals, unless the process has set what they do: a
// background job ignores SIGINT, a job started with nohup SIGHUP, and a
// program with handlers of its own keeps them.
void RemoveOnEndingSignals() {
  bool taken[file_rules::kEndingSignalCount];
  file_rules::TakeDefaultEndingSignals(RemoveInterimFilesAndEnd, 0, taken);
}

int ClaimSlot() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    int expected = kFree;
    if (slots[slot].state.compare_exchange_strong(expected, kFilling)) {
      return slot;
    }
  }
  return -1;
}

// Creates the file `attempt` beside `besidePath` in `slot`, one name per
// process so that two runs never share one; -1 with errno set on failure.
int CreateInSlot(const std::string& besidePath, int attempt, mode_t mode, int slot) {
  char suffix[64];
  if (attempt == 0) {
    std::snprintf(suffix, sizeof(suffix), ".partial-%ld", static_cast<long>(getpid()));
  } else {
    std::snprintf(suffix, sizeof(suffix), ".partial-%ld.%d", static_cast<long>(getpid()), attempt);
  }
  if (!file_rules::InterimName(besidePath.c_str(), suffix, slots[slot].path, sizeof(slots[slot].path))) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const file_rules::EndingSignalsHeld held;
  // O_EXCL makes a new file: neither one that stands at the name nor the
  // target of a link planted there.
  const int descriptor =
      open(slots[slot].path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
  if (descriptor >= 0) {
    slots[slot].state.store(kHeld);
  }
  return descriptor;
}

}  // namespace

InterimFile::~InterimFile() { Remove(); }

int InterimFile::Create(const std::string& besidePath, mode_t mode) {
  Remove();
  const int slot = ClaimSlot();
  if (slot < 0) {
    // More files at once than there are slots.
    errno = EMFILE;
    return -1;
  }
  RemoveOnEndingSignals();
  for (int attempt = 0; attempt < kMostNames; ++attempt) {
    const int descriptor = CreateInSlot(besidePath, attempt, mode, slot);
    if (descriptor >= 0) {
      m_path = slots[slot].path;
      m_slot = slot;
      return descriptor;
    }
    if (errno != EEXIST) {
      break;
    }
  }
  const int reason = errno;
  slots[slot].state.store(kFree);
  errno = reason;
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
