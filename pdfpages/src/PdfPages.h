#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "PageCanvas.h"

class PDFDoc;

namespace pdfpages {

// One loaded PDF document: its bytes, the parsed document and its page
// count. Shared by the cache and every caller that obtained it; safe to use
// from several threads (pages render one at a time per document).
class CPdfPages {
 public:
  // Parses `bytes` in place (the object keeps them for the document's
  // life). Null with `error` set to "not a readable PDF", "password
  // protected" or "no pages" when the bytes make no usable document.
  static std::unique_ptr<CPdfPages> Load(std::vector<uint8_t> bytes, std::string& error);

  CPdfPages(std::vector<uint8_t> bytes, std::unique_ptr<PDFDoc> document);
  ~CPdfPages();

  CPdfPages(const CPdfPages&) = delete;
  CPdfPages& operator=(const CPdfPages&) = delete;

  // Never negative.
  int32_t PageCount() const { return m_pageCount; }

  // Renders the page with zero-based `index` on white paper, the longer side
  // of its crop box `longest` pixels, and replaces `out` with its JPEG
  // bytes. False for an index beyond the count, a page without area, or a
  // failed render or encoding.
  bool RenderJpeg(uint32_t index, uint32_t longest, std::vector<uint8_t>& out) const;

 private:
  // Declared first so that the document, which reads from them, dies first.
  std::vector<uint8_t> m_bytes;
  std::unique_ptr<PDFDoc> m_document;
  int32_t m_pageCount;
  // Held from the lookup of a page until its drawing has finished.
  mutable std::mutex m_documentLock;
  // Declared last: its canvases refer to the document and die before it.
  mutable CPageCanvasPool m_canvases;
};

}  // namespace pdfpages
