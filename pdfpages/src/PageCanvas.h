#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "JpegEncoder.h"

class PDFDoc;
class SplashOutputDev;

namespace pdfpages {

// poppler's own raster device, set up the way pages are drawn here: 24-bit
// RGB on white paper, vectors and text antialiased. It keeps its page
// bitmap, and the fonts it has loaded, from one page to the next, so a run
// of pages of one size draws into the same memory instead of mapping,
// clearing and returning a fresh bitmap of some 20 MB every time; likewise
// the memory the page's JPEG is encoded into.
class CPageCanvas {
 public:
  // Ready to draw pages of `document`, which must outlive the canvas.
  explicit CPageCanvas(PDFDoc& document);
  ~CPageCanvas();

  CPageCanvas(const CPageCanvas&) = delete;
  CPageCanvas& operator=(const CPageCanvas&) = delete;

  // The device to hand to the document's page drawing.
  SplashOutputDev& Device() { return *m_device; }

  // The rows of the page drawn last; valid until the next page is drawn.
  RgbRows Rows() const;

  // Where the page's JPEG is written before it is copied out (EncodeJpeg).
  CEncoderMemory& JpegMemory() { return m_jpegMemory; }

 private:
  std::unique_ptr<SplashOutputDev> m_device;
  CEncoderMemory m_jpegMemory;
};

// The canvases of one document that no render is using. A render takes one
// (a new one when none is idle) and gives it back when it is done with the
// page's rows; one is kept, the rest are freed, so a document holds a single
// page bitmap once its renders are over.
class CPageCanvasPool {
 public:
  // Gives its canvas back to the pool when destroyed.
  class Lease {
   public:
    Lease(CPageCanvasPool& pool, std::unique_ptr<CPageCanvas> canvas)
        : m_pool(&pool), m_canvas(std::move(canvas)) {}
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&& other) noexcept = delete;
    ~Lease();

    CPageCanvas& operator*() const { return *m_canvas; }
    CPageCanvas* operator->() const { return m_canvas.get(); }

   private:
    CPageCanvasPool* m_pool;
    std::unique_ptr<CPageCanvas> m_canvas;
  };

  // `document` must outlive the pool and every lease it gives.
  explicit CPageCanvasPool(PDFDoc& document) : m_document(document) {}

  CPageCanvasPool(const CPageCanvasPool&) = delete;
  CPageCanvasPool& operator=(const CPageCanvasPool&) = delete;

  // Safe from any thread.
  Lease Take();

 private:
  void GiveBack(std::unique_ptr<CPageCanvas> canvas);

  PDFDoc& m_document;
  std::mutex m_lock;
  std::unique_ptr<CPageCanvas> m_idle;
};

}  // namespace pdfpages
