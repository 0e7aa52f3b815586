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
// drawn again and again would pile up threads).
//
// Every drawing holds one of the process's kDrawingSlots slots from its
// start to its end, late or not, so at most kDrawingSlots drawings run at
// once and at most that many late ones, whatever the callers' threads do. A
// drawing waits at most the time limit for a free slot before it starts
// (and then at most the limit for its drawing); while all slots are held by
// late drawings it fails at once. The code of this file stays loaded for the
// rest of the process, since the thread may outlive the add-on's unloading.
//
// Calls on one object must not overlap; different objects may be used from
// different threads.
class BoundedDrawing {
 public:
  enum class Outcome {
    kDrawn,          // the drawing ended in time; the bitmap is empty when it failed
    kPastTimeLimit,  // given up at the limit; the drawing runs on
    kStillDrawing,   // a late drawing of this picture still runs
    kTooManyLate,    // late drawings hold all slots; not started
    kNoFreeSlot,     // no slot was freed within the time limit; not started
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
  // lays out its text as a drawing does) once it holds a slot, unless a late
  // drawing of this picture stands in the way. A drawing that throws or
  // cannot be given a thread gives an empty bitmap.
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
