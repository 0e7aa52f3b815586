#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PdfPagesFormat.h"
#include "RenderQueue.h"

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
  // bytes, encoded in `out`'s memory when it has room. False for an index
  // beyond the count, a page without area, or a failed render or encoding,
  // and when drawing and encoding take longer than `limit` or wait longer
  // than `limit` behind one that did (RenderQueue.h). After a render that
  // failed `out` is as it was; when no render ended within `limit` it is
  // empty (its memory stays with the render that may still run).
  bool RenderJpeg(uint32_t index, uint32_t longest, std::vector<uint8_t>& out,
                  std::chrono::milliseconds limit = kRenderTimeLimit) const;

 private:
  // The bytes, the document parsed from them and its canvases, shared with
  // a drawing that runs past its time limit until it ends.
  struct Parsed;
  // One page drawn on a canvas of the document.
  struct DrawnPage;

  std::shared_ptr<Parsed> m_parsed;
  int32_t m_pageCount;
  // The document's drawings, one at a time.
  mutable CRenderQueue m_renders;
};

}  // namespace pdfpages
