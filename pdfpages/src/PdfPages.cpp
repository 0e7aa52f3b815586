#include "PdfPages.h"

#include <algorithm>

#include <GlobalParams.h>
#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <Stream.h>

#include "JpegEncoder.h"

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

}  // namespace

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
    : m_bytes(std::move(bytes)), m_document(std::move(document)),
      m_pageCount(std::max(0, m_document->getNumPages())), m_canvases(*m_document) {}

CPdfPages::~CPdfPages() = default;

bool CPdfPages::RenderJpeg(uint32_t index, uint32_t longest, std::vector<uint8_t>& out) const {
  if (longest == 0 || index >= static_cast<uint32_t>(m_pageCount)) {
    return false;
  }
  const CPageCanvasPool::Lease canvas = m_canvases.Take();
  {
    std::lock_guard<std::mutex> lock(m_documentLock);
    const int number = static_cast<int>(index) + 1;
    Page* page = m_document->getPage(number);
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
    // of a document draw one at a time under its lock, so the drawing reads
    // the document's own cross-reference table instead of a copy a page.
    m_document->displayPageSlice(&canvas->Device(), number, resolution, resolution, 0, false, true, false, -1,
                                 -1, -1, -1, nullptr, nullptr, nullptr, nullptr, false);
  }
  return EncodeJpeg(canvas->Rows(), canvas->JpegMemory(), out);
}

}  // namespace pdfpages
