#include "PdfPages.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include <GlobalParams.h>
#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <Stream.h>

#include "JpegEncoder.h"
#include "PageCanvas.h"

namespace pdfpages {

namespace {

// poppler's process-wide settings (font lookup, encodings) must exist before
// a document is parsed; made once and kept for the life of the process.
void PrepareLibrary() {
  static std::once_flag prepared;
  std::call_once(prepared, [] {
    if (!globalParams) {
      globalParams = std::make_unique<GlobalParams>();
    }
  });
}

bool AbandonedCheck(void* abandoned) { return static_cast<const RenderAbandoned*>(abandoned)->load(); }

// Draws the page with zero-based `index` onto `canvas`, its longer side
// `longest` pixels; false when the page cannot be found or has no area.
bool DrawPage(PDFDoc& document, uint32_t index, uint32_t longest, CPageCanvas& canvas,
              const RenderAbandoned& abandoned) {
  const int number = static_cast<int>(index) + 1;
  Page* page = document.getPage(number);
  if (!page) {
    return false;
  }
  const PDFRectangle* box = page->getCropBox();
  const double width = box->x2 - box->x1;
  const double height = box->y2 - box->y1;
  if (!(width > 0) || !(height > 0)) {
    return false;
  }
  const double resolution = longest / std::max(width, height) * 72.0;
  // The whole page, cropped to its crop box, with no extra rotation. Pages
  // of a document draw one at a time (the render queue's turn), so the
  // drawing reads the document's own cross-reference table instead of a copy
  // a page. poppler asks `abandoned` between drawing operations, so a drawing
  // nobody waits for any more stops at the next one.
  document.displayPageSlice(&canvas.Device(), number, resolution, resolution, 0, false, true, false, -1, -1, -1, -1,
                            AbandonedCheck, const_cast<RenderAbandoned*>(&abandoned), nullptr, nullptr, false);
  return true;
}

}  // namespace

struct CPdfPages::Parsed {
  Parsed(std::vector<uint8_t> pdfBytes, std::unique_ptr<PDFDoc> parsedDocument)
      : bytes(std::move(pdfBytes)), document(std::move(parsedDocument)), canvases(*document) {}

  // Declared first so that the document, which reads from them, dies first.
  std::vector<uint8_t> bytes;
  std::unique_ptr<PDFDoc> document;
  // Declared last: its canvases refer to the document and die before it.
  CPageCanvasPool canvases;
};

struct CPdfPages::DrawnPage {
  DrawnPage(std::shared_ptr<Parsed> owner, std::vector<uint8_t>& callersMemory) : parsed(std::move(owner)) {
    jpeg.swap(callersMemory);
  }

  std::shared_ptr<Parsed> parsed;
  // Starts with the caller's memory, for the encoder to reuse; holds the
  // page's JPEG once it is encoded.
  std::vector<uint8_t> jpeg;
};

std::unique_ptr<CPdfPages> CPdfPages::Load(std::vector<uint8_t> bytes, std::string& error) {
  PrepareLibrary();
  auto* stream = new MemStream(reinterpret_cast<const char*>(bytes.data()), 0,
                               static_cast<Goffset>(bytes.size()), Object(objNull));
  // Empty owner and user passwords: a file encrypted for an empty password
  // opens, one that needs a password does not.
  auto document = std::make_unique<PDFDoc>(stream, GooString(), GooString());
  if (!document->isOk()) {
    error = document->getErrorCode() == errEncrypted ? "password protected" : "not a readable PDF";
    return nullptr;
  }
  if (document->getNumPages() <= 0) {
    error = "no pages";
    return nullptr;
  }
  return std::make_unique<CPdfPages>(std::move(bytes), std::move(document));
}

CPdfPages::CPdfPages(std::vector<uint8_t> bytes, std::unique_ptr<PDFDoc> document)
    : m_parsed(std::make_shared<Parsed>(std::move(bytes), std::move(document))),
      m_pageCount(std::max(0, m_parsed->document->getNumPages())) {}

CPdfPages::~CPdfPages() = default;

bool CPdfPages::RenderJpeg(uint32_t index, uint32_t longest, std::vector<uint8_t>& out,
                           std::chrono::milliseconds limit) const {
  if (longest == 0 || index >= static_cast<uint32_t>(m_pageCount)) {
    return false;
  }
  // The page is encoded on the drawing thread too: the thread-local state
  // that libjpeg keeps for every thread that encodes then stays on the
  // document's own thread, which ends with the document, and never lands in
  // the host's threads.
  const auto drawn = std::make_shared<DrawnPage>(m_parsed, out);
  const std::optional<bool> done =
      m_renders.RenderWithin(limit, [drawn, index, longest](const RenderAbandoned& abandoned) {
        const CPageCanvasPool::Lease canvas = drawn->parsed->canvases.Take();
        return DrawPage(*drawn->parsed->document, index, longest, *canvas, abandoned) &&
               EncodeJpeg(canvas->Rows(), canvas->JpegMemory(), drawn->jpeg);
      });
  if (!done) {
    return false;
  }
  // The render is over and has let go of `drawn`.
  out.swap(drawn->jpeg);
  return *done;
}

}  // namespace pdfpages
