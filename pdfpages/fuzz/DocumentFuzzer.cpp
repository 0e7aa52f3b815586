// Feeds outside bytes to the loading of a PDF the way the add-on loads a
// file's bytes: poppler from memory with empty passwords, the locked test,
// the page count, then the first page through the add-on's own render and
// JPEG path at a tiny size (its crop box decides the picture's shape).
// Checks the promises the cache relies on: a refusal names one of the known
// reasons, a loaded document has pages, and a rendered page is a whole JPEG.

#include <Error.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "PdfPages.h"

namespace {

// Large enough to draw every operator of the page, small enough to fuzz.
constexpr uint32_t kFuzzLongestSide = 32;

// poppler's complaints about broken files would drown the fuzzer's output.
void Silence(ErrorCategory, Goffset, const char*) {}

bool KnownRefusal(const std::string& error) {
  return error == "not a readable PDF" || error == "password protected" || error == "no pages";
}

bool WholeJpeg(const std::vector<uint8_t>& jpeg) {
  return jpeg.size() >= 4 && jpeg[0] == 0xFF && jpeg[1] == 0xD8 && jpeg[jpeg.size() - 2] == 0xFF &&
         jpeg[jpeg.size() - 1] == 0xD9;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silenced = [] {
    setErrorCallback(Silence);
    return true;
  }();
  (void)silenced;
  // The add-on refuses an empty file before it reaches the parser.
  if (size == 0) {
    return 0;
  }
  std::string error;
  const std::unique_ptr<pdfpages::CPdfPages> document =
      pdfpages::CPdfPages::Load(std::vector<uint8_t>(data, data + size), error);
  if (!document) {
    if (!KnownRefusal(error)) {
      std::abort();
    }
    return 0;
  }
  if (!error.empty() || document->PageCount() < 1) {
    std::abort();
  }
  std::vector<uint8_t> jpeg;
  if (document->RenderJpeg(0, kFuzzLongestSide, jpeg) && !WholeJpeg(jpeg)) {
    std::abort();
  }
  const uint32_t beyond = static_cast<uint32_t>(document->PageCount());
  if (document->RenderJpeg(beyond, kFuzzLongestSide, jpeg)) {
    std::abort();
  }
  return 0;
}
