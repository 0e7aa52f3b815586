/*
 * Takes one worker through its life: launched and awaited until it says it is ready, given load
 * and draw requests, then killed and reaped. Load and Draw only fill in a request; Exchange sends
 * it, reads one reply and turns the result into an Outcome. Whatever breaks this turn of request
 * and reply goes through End, which drops both descriptors, so that Running turns false and later
 * requests return kStopped at once.
 */
#include "WorkerProcess.h"

#include <sys/wait.h>

#include "ChannelFormat.h"
#include "ReplyReading.h"
#include "WorkerFailureText.h"
#include "WorkerLaunch.h"

namespace svgimage {

using channel::ReplyRead;
using Kind = WorkerProcess::Outcome::Kind;

std::unique_ptr<WorkerProcess> WorkerProcess::Start(const WorkerSettings& settings, std::string& error) {
  LaunchedWorker launched;
  if (!LaunchWorker(settings, launched, error)) {
    error = "Could not start librsvg's worker " + settings.program + ": " + error;
    return nullptr;
  }
  std::unique_ptr<WorkerProcess> worker(
      new WorkerProcess(std::move(launched.pidfd), std::move(launched.channel)));
  const ReplyRead ready =
      channel::ReadReply(worker->m_channel.Get(), channel::Clock::now() + kWorkerStartLimit);
  if (ready.status == ReplyRead::Status::kReceived && ready.reply.kind == channel::kReady) {
    return worker;
  }
  error = "librsvg's worker " + settings.program;
  if (ready.status == ReplyRead::Status::kPastDeadline) {
    error += " did not say that it was ready within " + std::to_string(kWorkerStartLimit.count()) + " s";
  } else if (ready.status == ReplyRead::Status::kEnded) {
    // Ended here because the text needs the exit status or signal; on the other failure paths the
    // destructor kills and reaps the worker.
    error += " " + WorkerEndText(worker->End(Kind::kStopped)) + " as it started";
  } else {
    error += " does not speak this add-on's protocol";
  }
  return nullptr;
}

WorkerProcess::WorkerProcess(UniqueFd pidfd, UniqueFd channel)
    : m_pidfd(std::move(pidfd)), m_channel(std::move(channel)) {}

WorkerProcess::~WorkerProcess() {
  if (Running()) {
    End(Kind::kStopped);
  }
}

WorkerProcess::Outcome WorkerProcess::Load(uint64_t document, const uint8_t* data, size_t size,
                                           channel::Deadline deadline) {
  // Cleared before the request goes out, so that a load that fails does not leave the worker
  // listed under its former document.
  m_document = 0;
  channel::Request request{};
  request.kind = channel::kLoad;
  request.documentBytes = size;
  const Outcome outcome = Exchange(request, data, size, -1, channel::kLoaded, channel::kNotSvg, deadline);
  if (outcome.kind == Kind::kLoaded) {
    m_document = document;
  }
  return outcome;
}

WorkerProcess::Outcome WorkerProcess::Draw(uint32_t width, uint32_t height, int pixels,
                                           channel::Deadline deadline) {
  channel::Request request{};
  request.kind = channel::kDraw;
  request.width = width;
  request.height = height;
  // kFailed is a regular answer here: the worker runs on and keeps its document.
  return Exchange(request, nullptr, 0, pixels, channel::kDrawn, channel::kFailed, deadline);
}

WorkerProcess::Outcome WorkerProcess::Exchange(const channel::Request& request, const void* payload,
                                               size_t payloadSize, int descriptor, uint32_t accepted,
                                               uint32_t alternative, channel::Deadline deadline) {
  if (!Running()) {
    return Outcome{Kind::kStopped};
  }
  using channel::Transfer;
  // The descriptor goes with the request itself; a payload follows in a second send without one.
  Transfer sent = channel::SendAll(m_channel.Get(), &request, sizeof(request), descriptor, deadline);
  if (sent == Transfer::kDone && payloadSize > 0) {
    sent = channel::SendAll(m_channel.Get(), payload, payloadSize, -1, deadline);
  }
  if (sent == Transfer::kPastDeadline) {
    return End(Kind::kPastTimeLimit);
  }
  // A worker that could not take all of it may have said why before it ended.
  const ReplyRead read = channel::ReadReply(m_channel.Get(), deadline);
  // Checked before the status, since otherwise a worker that ran out of memory and then ended
  // would be reported as merely stopped.
  if (read.memoryRanOut) {
    return End(Kind::kOutOfMemory);
  }
  switch (read.status) {
    case ReplyRead::Status::kReceived:
      break;
    case ReplyRead::Status::kEnded:
      return End(Kind::kStopped);
    case ReplyRead::Status::kPastDeadline:
      return End(Kind::kPastTimeLimit);
    case ReplyRead::Status::kUnreadable:
      return End(Kind::kOutOfTurn);
  }
  // A reply to a request that was not sent in full is out of turn, even when its kind is an
  // accepted one.
  if (sent != Transfer::kDone || (read.reply.kind != accepted && read.reply.kind != alternative)) {
    return End(Kind::kOutOfTurn);
  }
  // Taken from refusals and failed draws too; WorkerPool compares it with retireAfter when the
  // worker comes back.
  m_processorTime = std::chrono::microseconds(read.reply.processorMicroseconds);
  Outcome outcome;
  switch (read.reply.kind) {
    case channel::kLoaded:
      outcome.kind = Kind::kLoaded;
      outcome.width = read.reply.width;
      outcome.height = read.reply.height;
      break;
    case channel::kNotSvg:
      outcome.kind = Kind::kNotSvg;
      break;
    case channel::kDrawn:
      outcome.kind = Kind::kDrawn;
      break;
    // Only channel::kFailed gets here: the check above lets through just the two kinds the caller
    // named.
    default:
      outcome.kind = Kind::kFailed;
      break;
  }
  return outcome;
}

WorkerProcess::Outcome WorkerProcess::End(Kind kind) {
  m_channel.Reset();
  const siginfo_t ended = EndWorker(m_pidfd.Get());
  // Dropped only after EndWorker has killed and reaped through it. From here on the destructor
  // finds nothing left to end.
  m_pidfd.Reset();
  m_document = 0;
  Outcome outcome;
  outcome.kind = kind;
  // A worker killed by EndWorker gives signal 9 (SIGKILL). If the host reaped it first, si_code is
  // 0 and neither branch runs, which leaves signal 0 and exitStatus -1.
  if (ended.si_code == CLD_EXITED) {
    outcome.exitStatus = ended.si_status;
  } else if (ended.si_code == CLD_KILLED || ended.si_code == CLD_DUMPED) {
    outcome.signal = ended.si_status;
  }
  return outcome;
}

}  // namespace svgimage
