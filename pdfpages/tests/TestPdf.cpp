/*
 * Builds small uncompressed PDF files in memory for the tests and writes them to disk. Page
 * descriptions become numbered objects first; these are then joined in order while their byte
 * offsets are noted, since the cross-reference table at the end needs them.
 */
#include "TestPdf.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace pdfpages::testing {

std::string MakePdf(const std::vector<TestPage>& pages) {
  std::vector<std::string> objects;
  std::ostringstream kids;
  // Objects 1 and 2 are the catalog and the page tree. Page i is object 3 + 2i and its content the
  // one after, so the second page is 5 and 6. The order of the pushes below must match.
  const size_t firstPage = 3;
  for (size_t i = 0; i < pages.size(); ++i) {
    kids << (firstPage + 2 * i) << " 0 R ";
  }
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids.str() + "] /Count " + std::to_string(pages.size()) + " >>");
  for (size_t i = 0; i < pages.size(); ++i) {
    const TestPage& page = pages[i];
    std::ostringstream object;
    object << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " << page.width << " " << page.height << "]";
    if (!page.cropBox.empty()) {
      object << " /CropBox [" << page.cropBox << "]";
    }
    object << " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
    object << " /Contents " << (firstPage + 2 * i + 1) << " 0 R >>";
    objects.push_back(object.str());
    // The length leaves out the line break before endstream.
    objects.push_back("<< /Length " + std::to_string(page.content.size()) + " >>\nstream\n" + page.content +
                      "\nendstream");
  }
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended: the first starts at 9, right after the header line.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const size_t offset : offsets) {
    char line[32];
    // Each entry must be exactly 20 bytes, hence the padding and the space before the line break.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

TestPage ColourBandsPage(double width, double height) {
  std::ostringstream content;
  const double band = width / 3;
  content << "1 0 0 rg 0 0 " << band << " " << height << " re f\n"
          << "0 1 0 rg " << band << " 0 " << band << " " << height << " re f\n"
          << "0 0 1 rg " << 2 * band << " 0 " << band << " " << height << " re f";
  return TestPage{width, height, "", content.str()};
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing brings out write errors while they can still be reported.
  return static_cast<bool>(file.flush());
}

}  // namespace pdfpages::testing
