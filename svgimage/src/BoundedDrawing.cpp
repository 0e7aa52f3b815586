#include "BoundedDrawing.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "mivu/tools/Resident.h"

namespace svgimage {

namespace {

// The process's drawing slots. A drawing holds one from its start to its
// end, also past its caller's limit, so no more than kDrawingSlots drawings
// run at once, late or not, whatever the callers' threads do.
struct DrawingSlots {
  std::mutex lock;
  // Notified when a slot is freed or a drawing in one turns late.
  std::condition_variable changed;
  int held = 0;
  int late = 0;
};

// Never destroyed: a late drawing may end after the process's static
// objects are gone.
DrawingSlots& Slots() {
  static DrawingSlots* const slots = new DrawingSlots;
  return *slots;
}

// Takes a slot, waiting at most `limit` for one; without one, why not: all
// are held by late drawings (at once), or none was freed in time.
std::optional<BoundedDrawing::Outcome> TakeSlot(std::chrono::milliseconds limit) {
  DrawingSlots& slots = Slots();
  std::unique_lock<std::mutex> lock(slots.lock);
  slots.changed.wait_for(lock, limit, [&] { return slots.held < kDrawingSlots || slots.late >= kDrawingSlots; });
  if (slots.held < kDrawingSlots) {
    ++slots.held;
    return std::nullopt;
  }
  return slots.late >= kDrawingSlots ? BoundedDrawing::Outcome::kTooManyLate : BoundedDrawing::Outcome::kNoFreeSlot;
}

// The drawing in a slot is now late.
void MarkLate() {
  DrawingSlots& slots = Slots();
  {
    std::lock_guard<std::mutex> lock(slots.lock);
    ++slots.late;
  }
  slots.changed.notify_all();
}

void FreeSlot(bool late) {
  DrawingSlots& slots = Slots();
  {
    std::lock_guard<std::mutex> lock(slots.lock);
    --slots.held;
    slots.late -= late ? 1 : 0;
  }
  slots.changed.notify_all();
}

// A slot taken by the caller: given back when this goes, unless the
// drawing's thread, which gives it back at its end, has started with it.
class TakenSlot {
 public:
  TakenSlot() = default;
  ~TakenSlot() {
    if (m_held) {
      FreeSlot(false);
    }
  }
  TakenSlot(const TakenSlot&) = delete;
  TakenSlot& operator=(const TakenSlot&) = delete;
  void HandedToThread() { m_held = false; }

 private:
  bool m_held = true;
};

}  // namespace

// Shared by the caller and the drawing's thread; whoever lets go last frees
// it.
struct BoundedDrawing::Drawing {
  std::mutex lock;
  std::condition_variable finished;
  // Set once the drawing is over (empty when it was late).
  std::optional<SvgBitmap> bitmap;
  // The caller gave up waiting; counted as late in the slots until over.
  bool late = false;

  bool Over() {
    std::lock_guard<std::mutex> guard(lock);
    return bitmap.has_value();
  }
};

void BoundedDrawing::Run(const std::shared_ptr<Drawing>& drawing, std::function<SvgBitmap()> draw) {
  SvgBitmap bitmap;
  try {
    bitmap = draw();
  } catch (...) {
    bitmap = SvgBitmap();
  }
  // What the drawing holds (the document's handle) goes before the picture
  // may start another.
  draw = nullptr;
  std::lock_guard<std::mutex> lock(drawing->lock);
  // The slot is free before the caller learns that the drawing is over.
  FreeSlot(drawing->late);
  if (drawing->late) {
    bitmap = SvgBitmap();
  }
  drawing->bitmap = std::move(bitmap);
  drawing->finished.notify_all();
}

BoundedDrawing::BoundedDrawing() = default;

BoundedDrawing::~BoundedDrawing() = default;

int BoundedDrawing::LateDrawings() {
  DrawingSlots& slots = Slots();
  std::lock_guard<std::mutex> lock(slots.lock);
  return slots.late;
}

BoundedDrawing::Result BoundedDrawing::Draw(std::function<SvgBitmap()> draw) {
  static std::once_flag resident;
  std::call_once(resident, [] { mivu::tools::KeepObjectResident(reinterpret_cast<const void*>(&Run)); });

  if (m_late) {
    if (!m_late->Over()) {
      return {Outcome::kStillDrawing, SvgBitmap()};
    }
    m_late.reset();
  }
  if (const std::optional<Outcome> refused = TakeSlot(m_limit)) {
    return {*refused, SvgBitmap()};
  }
  TakenSlot slot;
  std::shared_ptr<Drawing> drawing;
  // librsvg 2.54 cannot stop a drawing once started, hence the thread. From
  // librsvg 2.59 on, rsvg_handle_set_cancellable_for_rendering takes a
  // GCancellable: cancelled at the time limit, the drawing would end soon
  // after on the caller's thread, and no late drawing would run on.
  try {
    drawing = std::make_shared<Drawing>();
    std::thread(Run, drawing, std::move(draw)).detach();
  } catch (const std::system_error&) {
    return {};
  } catch (const std::bad_alloc&) {
    return {};
  }
  slot.HandedToThread();
  std::unique_lock<std::mutex> lock(drawing->lock);
  if (!drawing->finished.wait_for(lock, m_limit, [&] { return drawing->bitmap.has_value(); })) {
    drawing->late = true;
    MarkLate();
    m_late = drawing;
    return {Outcome::kPastTimeLimit, SvgBitmap()};
  }
  return {Outcome::kDrawn, std::move(*drawing->bitmap)};
}

}  // namespace svgimage
