#include "BoundedDrawing.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "mivu/tools/Resident.h"

namespace svgimage {

namespace {

std::atomic<int> g_lateDrawings{0};

}  // namespace

// Shared by the caller and the drawing's thread; whoever lets go last frees
// it.
struct BoundedDrawing::Drawing {
  std::mutex lock;
  std::condition_variable finished;
  // Set once the drawing is over (empty when it was late).
  std::optional<SvgBitmap> bitmap;
  // The caller gave up waiting; counted in g_lateDrawings until over.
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
  if (drawing->late) {
    bitmap = SvgBitmap();
    g_lateDrawings.fetch_sub(1);
  }
  drawing->bitmap = std::move(bitmap);
  drawing->finished.notify_all();
}

BoundedDrawing::BoundedDrawing() = default;

BoundedDrawing::~BoundedDrawing() = default;

int BoundedDrawing::LateDrawings() { return g_lateDrawings.load(); }

BoundedDrawing::Result BoundedDrawing::Draw(std::function<SvgBitmap()> draw) {
  static std::once_flag resident;
  std::call_once(resident, [] { mivu::tools::KeepObjectResident(reinterpret_cast<const void*>(&Run)); });

  if (m_late) {
    if (!m_late->Over()) {
      return {Outcome::kStillDrawing, SvgBitmap()};
    }
    m_late.reset();
  }
  if (g_lateDrawings.load() >= kMaxLateDrawings) {
    return {Outcome::kTooManyLate, SvgBitmap()};
  }
  auto drawing = std::make_shared<Drawing>();
  // librsvg 2.54 cannot stop a drawing once started, hence the thread. From
  // librsvg 2.59 on, rsvg_handle_set_cancellable_for_rendering takes a
  // GCancellable: cancelled at the time limit, the drawing would end soon
  // after on the caller's thread, and no late drawing would run on.
  try {
    std::thread(Run, drawing, std::move(draw)).detach();
  } catch (const std::system_error&) {
    return {};
  }
  std::unique_lock<std::mutex> lock(drawing->lock);
  if (!drawing->finished.wait_for(lock, m_limit, [&] { return drawing->bitmap.has_value(); })) {
    drawing->late = true;
    g_lateDrawings.fetch_add(1);
    m_late = drawing;
    return {Outcome::kPastTimeLimit, SvgBitmap()};
  }
  return {Outcome::kDrawn, std::move(*drawing->bitmap)};
}

}  // namespace svgimage
