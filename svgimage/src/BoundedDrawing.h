#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "SvgBitmap.h"
#include "SvgLimits.h"

namespace svgimage {

// Runs the drawings of one picture, one at a time, each within a time limit.
//
// A small picture can keep librsvg drawing for minutes (300 <use> elements
// of a large blurred rectangle in 5 KB), which would stall a host browsing
// it, and librsvg cannot be told to stop. So each drawing runs on a thread of
// its own and the caller waits at most the time limit. A drawing past its
// limit is late: it goes on to its end on that thread and its bitmap is
// dropped there; `draw` must therefore own everything it uses, which it
// keeps until then. While a late drawing runs, this picture starts no other
// (librsvg does not draw one handle on two threads at once, and a picture
// drawn again and again would pile up threads), and while kMaxLateDrawings
// late drawings run in the process, no picture starts one (drawings started
// at that moment on other threads may each still become late). The code of
// this file stays loaded for the rest of the process, since the thread may
// outlive the add-on's unloading.
//
// Calls on one object must not overlap; different objects may be used from
// different threads.
class BoundedDrawing {
 public:
  enum class Outcome {
    kDrawn,          // the drawing ended in time; the bitmap is empty when it failed
    kPastTimeLimit,  // given up at the limit; the drawing runs on
    kStillDrawing,   // a late drawing of this picture still runs
    kTooManyLate,    // kMaxLateDrawings late drawings run in the process
  };
  struct Result {
    Outcome outcome = Outcome::kDrawn;
    SvgBitmap bitmap;
  };

  BoundedDrawing();
  ~BoundedDrawing();
  BoundedDrawing(const BoundedDrawing&) = delete;
  BoundedDrawing& operator=(const BoundedDrawing&) = delete;

  // How long Draw waits (kDrawingTimeLimit unless set; tests set less).
  void SetTimeLimit(std::chrono::milliseconds limit) { m_limit = limit; }
  std::chrono::milliseconds TimeLimit() const { return m_limit; }

  // Runs `draw` (a drawing, or librsvg's measuring of the picture, which
  // lays out its text as a drawing does) unless a late drawing stands in the
  // way. A drawing that throws or cannot be given a thread gives an empty
  // bitmap.
  Result Draw(std::function<SvgBitmap()> draw);

  // Late drawings still running in the process.
  static int LateDrawings();

 private:
  struct Drawing;
  // The drawing's thread: runs `draw` and hands its bitmap over.
  static void Run(const std::shared_ptr<Drawing>& drawing, std::function<SvgBitmap()> draw);

  std::chrono::milliseconds m_limit = kDrawingTimeLimit;
  // The last drawing given up at its limit, until it is seen to have ended.
  std::shared_ptr<Drawing> m_late;
};

}  // namespace svgimage
