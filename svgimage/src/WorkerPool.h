#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "WorkerProcess.h"
#include "WorkerSettings.h"

namespace svgimage {

// The add-on's workers: at most settings.poolSize processes, started when a
// request finds none free and kept between requests, so that a decode pays
// no start-up. A worker that ended (crashed, was ended at a limit) or has
// used settings.retireAfter of processor time is let go when it comes back,
// and a new one starts at the next request that needs one.
//
// Thread-safe. Every lease must be given back before the pool goes.
class WorkerPool {
 public:
  // A worker lent to one caller, given back when the lease goes.
  class Lease {
   public:
    Lease() = default;
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&& other) = delete;
    ~Lease();

    explicit operator bool() const { return m_worker != nullptr; }
    WorkerProcess* operator->() const { return m_worker.get(); }

   private:
    friend class WorkerPool;
    Lease(WorkerPool* pool, std::unique_ptr<WorkerProcess> worker) : m_pool(pool), m_worker(std::move(worker)) {}

    WorkerPool* m_pool = nullptr;
    std::unique_ptr<WorkerProcess> m_worker;
  };

  explicit WorkerPool(WorkerSettings settings);
  // Ends every worker.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  const WorkerSettings& Settings() const { return m_settings; }

  // A new name for a document, never 0, never given before by this pool.
  uint64_t NameDocument() { return ++m_lastDocument; }

  // A free worker, preferably one holding `document`; else a new one while
  // the pool has fewer than poolSize; else the first to come back, in the
  // order callers asked. An empty lease when a new worker cannot start, with
  // the reason in `error`.
  Lease Acquire(uint64_t document, std::string& error);

 private:
  // A caller waiting for a worker: given one, or the room to start one.
  struct Waiter {
    std::condition_variable changed;
    std::unique_ptr<WorkerProcess> worker;
    bool mayStart = false;
  };

  void GiveBack(std::unique_ptr<WorkerProcess> worker);
  // One worker fewer: its room goes to the first waiter, if any. Called
  // with m_mutex held.
  void ReleaseRoom();

  const WorkerSettings m_settings;
  // settings.poolSize, at least 1.
  const size_t m_mostWorkers;
  std::atomic<uint64_t> m_lastDocument{0};
  std::mutex m_mutex;
  std::vector<std::unique_ptr<WorkerProcess>> m_idle;
  // Workers idle, lent out or starting.
  size_t m_count = 0;
  std::deque<Waiter*> m_waiting;
};

}  // namespace svgimage
