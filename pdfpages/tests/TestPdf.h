#pragma once

// Small PDFs written byte by byte for the tests: pages of given boxes whose
// content is a PDF drawing stream (filled rectangles are enough; text can
// use the standard font Helvetica, not embedded, as /F1).

#include <string>
#include <vector>

namespace pdfpages::testing {

struct TestPage {
  double width = 612;
  double height = 792;
  // A crop box "x0 y0 x1 y1", or empty for none (the media box then).
  std::string cropBox;
  // Drawing operators, e.g. "1 0 0 rg 0 0 100 100 re f".
  std::string content;
};

// A complete PDF with a correct cross-reference table.
std::string MakePdf(const std::vector<TestPage>& pages);

// A page of three vertical bands, pure red, green and blue from left to right.
TestPage ColourBandsPage(double width = 600, double height = 300);

// Writes `bytes` to `path`; false on failure.
bool WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace pdfpages::testing
