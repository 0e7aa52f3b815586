#include "WorkerPool.h"

#include <algorithm>

namespace svgimage {

WorkerPool::Lease::~Lease() {
  if (m_pool != nullptr && m_worker) {
    m_pool->GiveBack(std::move(m_worker));
  }
}

WorkerPool::WorkerPool(WorkerSettings settings)
    : m_settings(std::move(settings)), m_mostWorkers(std::max<size_t>(m_settings.poolSize, 1)) {
  // A worker given back is kept without allocating: giving back happens as a
  // lease goes, where nothing may throw.
  m_idle.reserve(m_mostWorkers);
}

WorkerPool::~WorkerPool() = default;

WorkerPool::Lease WorkerPool::Acquire(uint64_t document, std::string& error) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!m_idle.empty()) {
    // The worker that holds the document, else the one used last.
    auto chosen = std::find_if(m_idle.begin(), m_idle.end(),
                               [document](const auto& worker) { return worker->HeldDocument() == document; });
    if (chosen == m_idle.end()) {
      chosen = m_idle.end() - 1;
    }
    std::unique_ptr<WorkerProcess> worker = std::move(*chosen);
    m_idle.erase(chosen);
    return Lease(this, std::move(worker));
  }
  if (m_count < m_mostWorkers) {
    ++m_count;
  } else {
    Waiter waiter;
    m_waiting.push_back(&waiter);
    waiter.changed.wait(lock, [&waiter] { return waiter.worker || waiter.mayStart; });
    if (waiter.worker) {
      return Lease(this, std::move(waiter.worker));
    }
  }
  lock.unlock();
  std::unique_ptr<WorkerProcess> started = WorkerProcess::Start(m_settings, error);
  if (!started) {
    lock.lock();
    ReleaseRoom();
    return Lease();
  }
  return Lease(this, std::move(started));
}

void WorkerPool::GiveBack(std::unique_ptr<WorkerProcess> worker) {
  if (!worker->Running() || worker->ProcessorTime() >= m_settings.retireAfter) {
    // Ended before its room is given to another, so that two never overlap.
    worker.reset();
    std::lock_guard<std::mutex> lock(m_mutex);
    ReleaseRoom();
    return;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_waiting.empty()) {
    m_idle.push_back(std::move(worker));
    return;
  }
  Waiter* first = m_waiting.front();
  m_waiting.pop_front();
  first->worker = std::move(worker);
  first->changed.notify_one();
}

void WorkerPool::ReleaseRoom() {
  if (m_waiting.empty()) {
    --m_count;
    return;
  }
  Waiter* first = m_waiting.front();
  m_waiting.pop_front();
  first->mayStart = true;
  first->changed.notify_one();
}

}  // namespace svgimage
