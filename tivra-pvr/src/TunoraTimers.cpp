// Tunora: timers. Adding and deleting one runs on a timer-operation thread;
// the host's call waits for it at most 3 seconds, and the refreshes that
// follow a success run on that thread whether or not the caller still waits.
#include <atomic>
#include <chrono>
#include <mutex>

#include "Tunora.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/Toast.h"

namespace tunora {

namespace {

using utilities::Logger;
using utilities::LogLevel;

constexpr std::chrono::seconds kAnswerWait{3};
constexpr uint32_t kAddFailed = 30834;
constexpr uint32_t kDeleteFailed = 30835;
// A timer of a running programme: the recording appears on the server a
// little later, so the recordings are polled again this often.
constexpr int kRecordingPolls = 5;
// With five polls the follow-up waits ten seconds at most, plus the time its requests take.
constexpr std::chrono::seconds kRecordingPollPause{2};

// What the waiting host call and the operation's thread share.
struct Answer {
  // Makes the hand-over one step: either the operation stores its result first and the caller
  // returns it, or the caller gives up first and the operation sees that and reports a failure
  // itself.
  std::mutex mutex;
  // Atomic because the caller's wait watches it without holding the mutex.
  std::atomic<bool> done{false};  // written under the mutex
  bool callerGaveUp = false;
  PVR_ERROR result = PVR_ERROR_NONE;
};

}  // namespace

PVR_ERROR Tunora::GetTimerTypes(std::vector<mivu::addon::PVRTimerType>& types) {
  const auto manager = RecordingManager();
  return manager ? manager->GetTimerTypes(types) : PVR_ERROR_UNSUPPORTED;
}

// Without a manager this and GetTimers succeed with nothing to show, while the timer types and the
// changing calls are refused.
PVR_ERROR Tunora::GetTimersAmount(int& amount) {
  const auto manager = RecordingManager();
  amount = manager ? manager->GetTimersAmount() : 0;
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::GetTimers(mivu::addon::PVRTimersResultSet& results) {
  const auto manager = RecordingManager();
  return manager ? manager->GetTimers(results) : PVR_ERROR_NONE;
}

// Runs on the calling thread without a time limit, unlike adding and deleting, and on success asks
// for a refresh of the timers only.
PVR_ERROR Tunora::UpdateTimer(const mivu::addon::PVRTimer& timer) {
  const auto manager = RecordingManager();
  if (!manager) return PVR_ERROR_UNSUPPORTED;
  const PVR_ERROR result = manager->UpdateTimer(timer);
  if (result != PVR_ERROR_NONE) return result;
  RequestTimersRefresh();
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::AddTimer(const mivu::addon::PVRTimer& timer) {
  const auto manager = RecordingManager();
  if (!manager) return PVR_ERROR_UNSUPPORTED;
  // The lambdas may outlive this call, which returns at the time limit, so they hold a copy and
  // not the host's reference.
  const mivu::addon::PVRTimer copy(timer);
  const auto op = [manager, copy] { return manager->AddTimer(copy); };
  const auto onSuccess = [this, manager, copy] {
    RefreshAfterTimerChange(*manager, copy.GetClientChannelUid());
    const int64_t now = m_clock->WallTime();
    // Start is inclusive and end exclusive: for a programme from 1000 to 4600, a timer added at
    // 1000 is followed up, one added at 4600 is not.
    if (copy.GetStartTime() > now || now >= copy.GetEndTime() || !m_running) return;
    for (int poll = 0; poll < kRecordingPolls; ++poll) {
      if (manager->HasRecordingForEpg(copy.GetEPGUid(), copy.GetClientChannelUid())) return;
      if (!m_clock->WaitUntil(m_clock->SteadyNow() + kRecordingPollPause, m_stopping)) return;
      RefreshAfterTimerChange(*manager, copy.GetClientChannelUid());
      if (!m_running) return;
    }
  };
  return RunTimerOp(op, onSuccess, kAddFailed);
}

PVR_ERROR Tunora::DeleteTimer(const mivu::addon::PVRTimer& timer, bool forceDelete) {
  const auto manager = RecordingManager();
  if (!manager) return PVR_ERROR_UNSUPPORTED;
  const mivu::addon::PVRTimer copy(timer);
  const auto op = [manager, copy, forceDelete] { return manager->DeleteTimer(copy, forceDelete); };
  const auto onSuccess = [this, manager, copy] { RefreshAfterTimerChange(*manager, copy.GetClientChannelUid()); };
  return RunTimerOp(op, onSuccess, kDeleteFailed);
}

// The manager reloads first, so the refreshes make the host read from a manager that is up to
// date. They are requested whatever Reload reports, unlike in PollRecordings.
void Tunora::RefreshAfterTimerChange(jellyfin::JellyfinRecordingManager& manager, int channelUid) {
  manager.Reload();
  RequestTimersRefresh();
  RequestRecordingsRefresh();
  RequestEpgRefresh(static_cast<uint32_t>(channelUid));
}

// Joins the finished threads before starting another, so m_timerOps does not grow with every
// operation. Joining under the lock is short: a thread sets its flag as its last step and takes no
// lock after it.
void Tunora::RunTimerOpAsync(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(m_timerOpsMutex);
  for (auto op = m_timerOps.begin(); op != m_timerOps.end();) {
    if (!op->done->load()) {
      ++op;
      continue;
    }
    if (op->thread.joinable()) op->thread.join();
    op = m_timerOps.erase(op);
  }
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([work = std::move(work), done] {
    work();
    done->store(true);
  });
  m_timerOps.push_back({std::move(thread), std::move(done)});
}

// An operation that ends after two seconds gives the caller its own result. One that takes five is
// answered with PVR_ERROR_NONE after three, and a failure at five is logged and shown to the user.
// The answer is shared, since either side may finish first.
PVR_ERROR Tunora::RunTimerOp(std::function<PVR_ERROR()> op, std::function<void()> onSuccess,
                             uint32_t failureMessageId) {
  auto answer = std::make_shared<Answer>();
  RunTimerOpAsync([this, answer, op = std::move(op), onSuccess = std::move(onSuccess), failureMessageId] {
    const PVR_ERROR result = op();
    bool callerGaveUp = false;
    {
      std::lock_guard<std::mutex> lock(answer->mutex);
      answer->result = result;
      answer->done = true;
      callerGaveUp = answer->callerGaveUp;
    }
    // The caller sleeps on the clock, not on the mutex; done is already set, so it finds its
    // condition met on waking.
    m_clock->WakeWaiters();
    if (result == PVR_ERROR_NONE) {
      onSuccess();
    } else if (callerGaveUp) {
      // The host was told of success: the failure must not go unseen,
      // whatever the notification setting says.
      Logger::Log(LogLevel::LEVEL_ERROR, "%s - Timer operation failed after the host was told it succeeded (%d)",
                  "RunTimerOp", static_cast<int>(result));
      utilities::Toast::Error(failureMessageId);
    }
  });

  m_clock->WaitUntil(m_clock->SteadyNow() + kAnswerWait, answer->done);
  std::lock_guard<std::mutex> lock(answer->mutex);
  // Looked at again under the mutex, because the operation may finish between the end of the wait
  // and the lock; its real result then still counts.
  if (answer->done) return answer->result;
  answer->callerGaveUp = true;
  return PVR_ERROR_NONE;
}

}  // namespace tunora
