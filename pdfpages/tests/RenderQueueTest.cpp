// The renders of one document, one at a time within a time limit, without
// real waits: the renders here finish at once or wait for the test to let
// them go.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "RenderQueue.h"

namespace pdfpages::testing {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kGenerous(600000);

bool Drawn(const RenderAbandoned&) { return true; }

TEST(RenderQueueTest, ARenderThatEndsInTimeGivesItsResult) {
  CRenderQueue queue;
  EXPECT_EQ(queue.RenderWithin(kGenerous, Drawn), std::optional<bool>(true));
  EXPECT_EQ(queue.RenderWithin(kGenerous, [](const RenderAbandoned&) { return false; }), std::optional<bool>(false));
}

// A render past its limit gives nothing and learns that nobody waits for
// it; while it runs on, requests wait for it no longer than their own limit,
// and once it ends the document renders again.
TEST(RenderQueueTest, ARenderPastItsLimitIsDroppedAndHoldsUpOthersNoLongerThanTheirLimit) {
  CRenderQueue queue;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<bool> told;
  std::future<bool> toldAbandoned = told.get_future();
  EXPECT_FALSE(queue.RenderWithin(milliseconds(0), [released, &told](const RenderAbandoned& abandoned) {
    released.wait();
    told.set_value(abandoned.load());
    return true;
  }));
  EXPECT_FALSE(queue.RenderWithin(milliseconds(0), Drawn)) << "the late render still holds the turn";
  std::thread late([&release] { release.set_value(); });
  EXPECT_EQ(queue.RenderWithin(kGenerous, Drawn), std::optional<bool>(true));
  late.join();
  EXPECT_TRUE(toldAbandoned.get());
}

// The next page must find the canvas the last one used back in its pool,
// so what a render holds is gone by the time its result comes back.
TEST(RenderQueueTest, WhatARenderHoldsIsReleasedBeforeItsResultComesBack) {
  CRenderQueue queue;
  const auto held = std::make_shared<int>(0);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(queue.RenderWithin(kGenerous, [held](const RenderAbandoned&) { return true; }),
              std::optional<bool>(true));
    EXPECT_EQ(held.use_count(), 1) << "render " << i;
  }
}

// A document can go while a render past its limit still runs: the render
// keeps what it holds, ends on its own and then lets go of it.
TEST(RenderQueueTest, ALateRenderOutlivesItsQueue) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto held = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = held;
  {
    CRenderQueue queue;
    EXPECT_FALSE(queue.RenderWithin(milliseconds(0), [released, held](const RenderAbandoned&) {
      released.wait();
      return true;
    }));
  }
  held.reset();
  EXPECT_FALSE(watched.expired()) << "the late render still holds what it uses";
  release.set_value();
  while (!watched.expired()) {
    std::this_thread::yield();
  }
}

// Set by the drawing thread's end, once the thread-local state a render
// made there goes.
std::atomic<bool> drawingThreadEnded{false};

struct EndOfThread {
  ~EndOfThread() { drawingThreadEnded = true; }
};

// The leak checker at the process's exit scans every thread still there; a
// drawing thread must not be halfway through its end by then, so the end
// of a queue whose thread is idle waits for that thread to end.
TEST(RenderQueueTest, TheEndOfAQueueWaitsForItsIdleDrawingThreadToEnd) {
  drawingThreadEnded = false;
  {
    CRenderQueue queue;
    EXPECT_EQ(queue.RenderWithin(kGenerous,
                                 [](const RenderAbandoned&) {
                                   thread_local EndOfThread endOfThread;
                                   return true;
                                 }),
              std::optional<bool>(true));
    EXPECT_FALSE(drawingThreadEnded) << "the thread waits for the next page";
  }
  EXPECT_TRUE(drawingThreadEnded);
}

TEST(RenderQueueTest, RendersOfOneDocumentNeverOverlap) {
  CRenderQueue queue;
  std::atomic<int> running{0};
  std::atomic<int> overlaps{0};
  const auto render = [&](const RenderAbandoned&) {
    if (running.fetch_add(1) != 0) {
      ++overlaps;
    }
    running.fetch_sub(1);
    return true;
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(queue.RenderWithin(kGenerous, render));
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(overlaps.load(), 0);
}

TEST(RenderQueueTest, AnExceptionInTheRenderIsAFailedRender) {
  CRenderQueue queue;
  EXPECT_EQ(queue.RenderWithin(kGenerous, [](const RenderAbandoned&) -> bool { throw std::bad_alloc(); }),
            std::optional<bool>(false));
  EXPECT_EQ(queue.RenderWithin(kGenerous, Drawn), std::optional<bool>(true)) << "the turn is free again";
}

}  // namespace
}  // namespace pdfpages::testing
