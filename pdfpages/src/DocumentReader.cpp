/*
 * Reads a PDF into memory in one pass and parses it: open through the host, check the reported
 * length, fill a buffer of that length, hand the buffer to the parser. The first step that fails
 * logs its reason and returns null.
 */
#include "DocumentReader.h"

#include <vector>

#include "OpenFailure.h"
#include "PdfPagesFormat.h"
#include "mivu/Filesystem.h"
#include "mivu/Log.h"
#include "mivu/tools/ShownLocation.h"

namespace pdfpages {

std::unique_ptr<CPdfPages> ReadDocument(const std::string& path) {
  const std::string shown = mivu::tools::ShownLocation(path);
  mivu::vfs::CFile file;
  if (!file.OpenFile(path, 0)) {
    mivu::Log(ADDON_LOG_ERROR, "Failed to open \"%s\": %s", shown.c_str(), WhyNotOpened(path).c_str());
    return nullptr;
  }
  const int64_t length = file.GetLength();
  if (length < 1 || length > kMaxPdfBytes) {
    mivu::Log(ADDON_LOG_ERROR, "Refusing \"%s\", size %lld bytes", shown.c_str(),
              static_cast<long long>(length));
    return nullptr;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  size_t filled = 0;
  // A read may deliver less than asked, so reads go on until the buffer is full. A count of 0 or
  // less ends them early, and the check below then refuses the partial file.
  while (filled < bytes.size()) {
    const int64_t count = file.Read(bytes.data() + filled, bytes.size() - filled);
    if (count < 1) {
      break;
    }
    filled += static_cast<size_t>(count);
  }
  if (filled < bytes.size()) {
    mivu::Log(ADDON_LOG_ERROR, "Read %zu of %zu bytes from \"%s\"", filled, bytes.size(),
              shown.c_str());
    return nullptr;
  }
  std::string error;
  std::unique_ptr<CPdfPages> document = CPdfPages::Load(std::move(bytes), error);
  if (!document) {
    mivu::Log(ADDON_LOG_ERROR, "\"%s\": %s", shown.c_str(), error.c_str());
  }
  return document;
}

}  // namespace pdfpages
