#include "PdfPages.h"

#include <algorithm>

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include "JpegEncoder.h"

namespace pdfpages {

std::unique_ptr<CPdfPages> CPdfPages::Load(std::vector<uint8_t> bytes, std::string& error) {
  std::unique_ptr<poppler::document> document(poppler::document::load_from_raw_data(
      reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), std::string(),
      std::string()));
  if (!document) {
    error = "not a readable PDF";
    return nullptr;
  }
  if (document->is_locked()) {
    error = "password protected";
    return nullptr;
  }
  if (document->pages() <= 0) {
    error = "no pages";
    return nullptr;
  }
  return std::make_unique<CPdfPages>(std::move(bytes), std::move(document));
}

CPdfPages::CPdfPages(std::vector<uint8_t> bytes, std::unique_ptr<poppler::document> document)
    : m_bytes(std::move(bytes)), m_document(std::move(document)),
      m_pageCount(std::max(0, m_document->pages())) {}

CPdfPages::~CPdfPages() = default;

bool CPdfPages::RenderJpeg(uint32_t index, uint32_t longest, std::vector<uint8_t>& out) const {
  if (longest == 0 || index >= static_cast<uint32_t>(m_pageCount)) {
    return false;
  }
  poppler::image image;
  {
    std::lock_guard<std::mutex> lock(m_documentLock);
    const std::unique_ptr<poppler::page> page(m_document->create_page(static_cast<int>(index)));
    if (!page) {
      return false;
    }
    const poppler::rectf box = page->page_rect(poppler::crop_box);
    const double width = box.right() - box.left();
    const double height = box.bottom() - box.top();
    if (!(width > 0) || !(height > 0)) {
      return false;
    }
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_paper_color(0xFFFFFFFF);
    const double resolution = longest / std::max(width, height) * 72.0;
    image = renderer.render_page(page.get(), resolution, resolution, -1, -1, -1, -1,
                                 poppler::rotate_0);
  }
  if (!image.is_valid() || image.format() != poppler::image::format_argb32) {
    return false;
  }
  return EncodeJpeg(image, out);
}

}  // namespace pdfpages
