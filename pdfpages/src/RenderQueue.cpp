#include "RenderQueue.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "mivu/tools/Resident.h"

namespace pdfpages {

// Shared by the callers and the render threads of one document.
struct CRenderQueue::Turns {
  std::mutex lock;
  std::condition_variable changed;
  bool rendering = false;
  // The running render passed its limit; nobody waits for it.
  bool stuck = false;
};

// The outcome of one render, shared by its caller and its thread; guarded
// by the turns' lock, apart from `abandoned`.
struct CRenderQueue::Outcome {
  bool done = false;
  bool drawn = false;
  RenderAbandoned abandoned{false};
};

CRenderQueue::CRenderQueue() : m_turns(std::make_shared<Turns>()) {}

void CRenderQueue::Run(const std::shared_ptr<Turns>& turns, const std::shared_ptr<Outcome>& outcome,
                       const Render& render) {
  bool drawn = false;
  try {
    drawn = render(outcome->abandoned);
  } catch (...) {
    drawn = false;
  }
  std::lock_guard<std::mutex> lock(turns->lock);
  outcome->drawn = drawn;
  outcome->done = true;
  turns->rendering = false;
  turns->stuck = false;
  turns->changed.notify_all();
}

CRenderQueue::~CRenderQueue() = default;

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
  std::call_once(resident, [] { mivu::tools::KeepObjectResident(reinterpret_cast<const void*>(&Run)); });

  std::unique_lock<std::mutex> lock(m_turns->lock);
  if (!WaitForTurn(lock, limit)) {
    return std::nullopt;
  }
  m_turns->rendering = true;
  auto outcome = std::make_shared<Outcome>();
  try {
    std::thread(Run, m_turns, outcome, std::move(render)).detach();
  } catch (const std::system_error&) {
    m_turns->rendering = false;
    m_turns->changed.notify_all();
    return std::nullopt;
  }
  if (!m_turns->changed.wait_for(lock, limit, [&] { return outcome->done; })) {
    outcome->abandoned = true;
    m_turns->stuck = true;
    m_turns->changed.notify_all();
    return std::nullopt;
  }
  return outcome->drawn;
}

}  // namespace pdfpages
