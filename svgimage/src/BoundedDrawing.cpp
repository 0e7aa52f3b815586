#include "BoundedDrawing.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "mivu/tools/Resident.h"

namespace svgimage {

namespace {

// Shared by the caller and the drawing's thread; whoever lets go last frees
// it, with the bitmap nobody took.
struct Drawing {
  std::mutex lock;
  std::condition_variable finished;
  // Set once the drawing is over.
  std::optional<SvgBitmap> bitmap;
};

void Draw(const std::shared_ptr<Drawing>& drawing, std::function<SvgBitmap()> draw) {
  SvgBitmap bitmap;
  try {
    bitmap = draw();
  } catch (...) {
    bitmap = SvgBitmap();
  }
  // What the drawing holds (the document's handle) goes before its caller
  // goes on.
  draw = nullptr;
  std::lock_guard<std::mutex> lock(drawing->lock);
  drawing->bitmap = std::move(bitmap);
  drawing->finished.notify_all();
}

}  // namespace

std::optional<SvgBitmap> DrawWithin(std::chrono::milliseconds limit, std::function<SvgBitmap()> draw) {
  static std::once_flag resident;
  std::call_once(resident, [] { mivu::tools::KeepObjectResident(reinterpret_cast<const void*>(&Draw)); });

  auto drawing = std::make_shared<Drawing>();
  try {
    std::thread(Draw, drawing, std::move(draw)).detach();
  } catch (const std::system_error&) {
    return SvgBitmap();
  }
  std::unique_lock<std::mutex> lock(drawing->lock);
  if (!drawing->finished.wait_for(lock, limit, [&] { return drawing->bitmap.has_value(); })) {
    return std::nullopt;
  }
  return std::move(drawing->bitmap);
}

}  // namespace svgimage
