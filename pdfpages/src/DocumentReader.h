#pragma once

#include <memory>
#include <string>

#include "PdfPages.h"

namespace pdfpages {

// Reads the PDF at `path` whole through the host and parses it. Null, with
// the reason logged, when the host cannot open or read it, its size is
// outside 1 byte to 256 MiB, or it is no usable PDF.
std::unique_ptr<CPdfPages> ReadDocument(const std::string& path);

}  // namespace pdfpages
