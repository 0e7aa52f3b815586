#include "RenderQueue.h"

#include <condition_variable>
#include <mutex>
#include <system_error>

#include "mivu/tools/Resident.h"

namespace pdfpages {

// Shared by the callers and the drawing thread of one document.
struct CRenderQueue::Turns {
  std::mutex lock;
  std::condition_variable changed;
  bool rendering = false;
  // The running render passed its limit; nobody waits for it.
  bool stuck = false;
  // The queue is gone: the drawing thread ends once no render waits.
  bool closing = false;
  // The render handed to the drawing thread and not yet taken, with its
  // outcome.
  Render pending;
  std::shared_ptr<Outcome> pendingOutcome;
};

// The outcome of one render, shared by its caller and the drawing thread;
// guarded by the turns' lock, apart from `abandoned`.
struct CRenderQueue::Outcome {
  bool done = false;
  bool drawn = false;
  RenderAbandoned abandoned{false};
};

CRenderQueue::CRenderQueue() : m_turns(std::make_shared<Turns>()) {}

void CRenderQueue::Draw(const std::shared_ptr<Turns>& turns) {
  std::unique_lock<std::mutex> lock(turns->lock);
  for (;;) {
    turns->changed.wait(lock, [&] { return turns->pending || turns->closing; });
    if (!turns->pending) {
      return;
    }
    Render render = std::move(turns->pending);
    turns->pending = nullptr;
    const std::shared_ptr<Outcome> outcome = std::move(turns->pendingOutcome);
    lock.unlock();
    bool drawn = false;
    try {
      drawn = render(outcome->abandoned);
    } catch (...) {
      drawn = false;
    }
    // What the render holds (a page canvas, or the whole document when its
    // caller gave up) goes before its caller and the next render go on, and
    // without the lock.
    render = nullptr;
    lock.lock();
    outcome->drawn = drawn;
    outcome->done = true;
    turns->rendering = false;
    turns->stuck = false;
    turns->changed.notify_all();
  }
}

CRenderQueue::~CRenderQueue() {
  std::unique_lock<std::mutex> lock(m_turns->lock);
  m_turns->closing = true;
  m_turns->changed.notify_all();
  if (!m_drawer.joinable()) {
    return;
  }
  // Nobody waits for a render still running when the queue goes (its caller
  // would hold the queue), so it ran past its limit and may run on for long.
  const bool late = m_turns->rendering;
  lock.unlock();
  if (late) {
    m_drawer.detach();
  } else {
    m_drawer.join();
  }
}

bool CRenderQueue::WaitForTurn(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit) {
  // A render in time ends or passes its limit on its own; one past its
  // limit is waited for no longer than this request's own limit.
  std::optional<std::chrono::steady_clock::time_point> giveUp;
  while (m_turns->rendering) {
    if (!m_turns->stuck) {
      m_turns->changed.wait(lock);
      continue;
    }
    if (!giveUp) {
      giveUp = std::chrono::steady_clock::now() + limit;
    }
    if (m_turns->changed.wait_until(lock, *giveUp) == std::cv_status::timeout && m_turns->rendering &&
        m_turns->stuck) {
      return false;
    }
  }
  return true;
}

std::optional<bool> CRenderQueue::RenderWithin(std::chrono::milliseconds limit, Render render) {
  static std::once_flag resident;
  std::call_once(resident, [] { mivu::tools::KeepObjectResident(reinterpret_cast<const void*>(&Draw)); });

  std::unique_lock<std::mutex> lock(m_turns->lock);
  if (!WaitForTurn(lock, limit)) {
    return std::nullopt;
  }
  if (!m_drawer.joinable()) {
    try {
      m_drawer = std::thread(Draw, m_turns);
    } catch (const std::system_error&) {
      return std::nullopt;
    }
  }
  m_turns->rendering = true;
  auto outcome = std::make_shared<Outcome>();
  m_turns->pending = std::move(render);
  m_turns->pendingOutcome = outcome;
  m_turns->changed.notify_all();
  if (!m_turns->changed.wait_for(lock, limit, [&] { return outcome->done; })) {
    outcome->abandoned = true;
    m_turns->stuck = true;
    m_turns->changed.notify_all();
    return std::nullopt;
  }
  return outcome->drawn;
}

}  // namespace pdfpages
