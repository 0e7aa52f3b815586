/*
 * Sets up the raster device that pages are drawn with and lends canvases to renders. A lease takes
 * the idle canvas or a new one, and its destructor hands it back.
 */
#include "PageCanvas.h"

#include <SplashOutputDev.h>
#include <splash/SplashBitmap.h>

namespace pdfpages {

CPageCanvas::CPageCanvas(PDFDoc& document) {
  SplashColor paper = {0xFF, 0xFF, 0xFF};
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 16 bytes, not 15, so readers must step
  // by the row size.
  m_device = std::make_unique<SplashOutputDev>(splashModeRGB8, 4, false, paper, true);
  m_device->setFontAntialias(true);
  m_device->setVectorAntialias(true);
  m_device->setFreeTypeHinting(false, false);
  m_device->startDoc(&document);
}

CPageCanvas::~CPageCanvas() = default;

RgbRows CPageCanvas::Rows() const {
  const SplashBitmap* bitmap = m_device->getBitmap();
  return {bitmap->getDataPtr(), bitmap->getWidth(), bitmap->getHeight(),
          static_cast<size_t>(bitmap->getRowSize())};
}

CPageCanvasPool::Lease::~Lease() {
  // A lease that was moved from holds no canvas and gives nothing back.
  if (m_canvas) {
    m_pool->GiveBack(std::move(m_canvas));
  }
}

CPageCanvasPool::Lease CPageCanvasPool::Take() {
  std::unique_ptr<CPageCanvas> canvas;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    canvas = std::move(m_idle);
  }
  if (!canvas) {
    canvas = std::make_unique<CPageCanvas>(m_document);
  }
  return Lease(*this, std::move(canvas));
}

void CPageCanvasPool::GiveBack(std::unique_ptr<CPageCanvas> canvas) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_idle) {
    m_idle = std::move(canvas);
  }
}

}  // namespace pdfpages
