#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace pdfpages {

// Set once the caller of a render has stopped waiting for it.
using RenderAbandoned = std::atomic<bool>;

// The renders of one document, one at a time and each within a time limit.
//
// One page can keep poppler busy for minutes (a broken image of 100000 x
// 100000 pixels is drawn row by row inside one drawing operation, where
// poppler's abort check is never asked), which would stall a host browsing
// the folder. So the renders run on a drawing thread of the document's own,
// and a caller waits at most the limit, counted from the render's start (not
// from the wait for its turn). A render past its limit is told so
// (`abandoned`, for poppler's abort check) and goes on to its end on that
// thread, keeping alive what it holds, and its result is dropped; requests
// waiting for their turn behind it wait no longer than their own limit. The
// thread is started by the first render and kept for the next ones (starting
// a thread a page costs more than waking one). The queue's end waits for an
// idle thread to end, so that no drawing thread is still ending when the
// process exits (the leak checker of the sanitizer build then scans the
// memory of every thread); a thread whose render ran past its limit is left
// to end once that render is over. The code of this file stays loaded for
// the rest of the process, since such a thread may outlive the add-on's
// unloading. Safe to use from several threads.
class CRenderQueue {
 public:
  // Draws, leaving what it drew in what it holds; true when it drew.
  using Render = std::function<bool(const RenderAbandoned& abandoned)>;

  CRenderQueue();
  ~CRenderQueue();
  CRenderQueue(const CRenderQueue&) = delete;
  CRenderQueue& operator=(const CRenderQueue&) = delete;

  // Waits for the document's turn and runs `render` on the drawing thread
  // within `limit`. Its result (false when it threw), or nothing when it ran
  // past the limit, a render past its own limit kept the turn longer than
  // `limit`, or the drawing thread cannot be started. What `render` holds is
  // released before the result comes back.
  std::optional<bool> RenderWithin(std::chrono::milliseconds limit, Render render);

 private:
  struct Turns;
  struct Outcome;

  // With the turns' lock held: waits for the document's turn; false when a
  // render past its limit keeps it longer than `limit`.
  bool WaitForTurn(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit);
  // The drawing thread: runs each render handed to it, hands its result
  // over and frees the turn; ends once the queue is gone and no render waits.
  static void Draw(const std::shared_ptr<Turns>& turns);

  std::shared_ptr<Turns> m_turns;
  // Started with the first render, under the turns' lock.
  std::thread m_drawer;
};

}  // namespace pdfpages
