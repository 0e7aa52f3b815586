#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace pdfpages {

// Set once the caller of a render has stopped waiting for it.
using RenderAbandoned = std::atomic<bool>;

// The renders of one document, one at a time and each within a time limit.
//
// One page can keep poppler busy for minutes (a broken image of 100000 x
// 100000 pixels is drawn row by row inside one drawing operation, where
// poppler's abort check is never asked), which would stall a host browsing
// the folder. So each render runs on a thread of its own, and its caller
// waits at most the limit, counted from the render's start (not from the
// wait for its turn). A render past its limit is told so (`abandoned`, for
// poppler's abort check) and goes on to its end on its thread, keeping alive
// what it holds, and its result is dropped; requests waiting for their turn
// behind it wait no longer than their own limit. The code of this file
// stays loaded for the rest of the process, since such a thread may outlive
// the add-on's unloading. Safe to use from several threads.
class CRenderQueue {
 public:
  // Draws, leaving what it drew in what it holds; true when it drew.
  using Render = std::function<bool(const RenderAbandoned& abandoned)>;

  CRenderQueue();
  ~CRenderQueue();
  CRenderQueue(const CRenderQueue&) = delete;
  CRenderQueue& operator=(const CRenderQueue&) = delete;

  // Waits for the document's turn and runs `render` within `limit`. Its
  // result (false when it threw), or nothing when it ran past the limit, a
  // render past its own limit kept the turn longer than `limit`, or no
  // thread can be started.
  std::optional<bool> RenderWithin(std::chrono::milliseconds limit, Render render);

 private:
  struct Turns;
  struct Outcome;

  // With the turns' lock held: waits for the document's turn; false when a
  // render past its limit keeps it longer than `limit`.
  bool WaitForTurn(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit);
  // The render's thread: runs it, hands its result over and frees the turn.
  static void Run(const std::shared_ptr<Turns>& turns, const std::shared_ptr<Outcome>& outcome,
                  const Render& render);

  std::shared_ptr<Turns> m_turns;
};

}  // namespace pdfpages
