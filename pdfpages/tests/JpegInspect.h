#pragma once

// Reading back the JPEG bytes pdfpages produced: the decoded pixels and the
// markers that tell how they were encoded.

#include <cstdint>
#include <string>
#include <vector>

namespace pdfpages::testing {

struct RgbImage {
  int width = 0;
  int height = 0;
  // width * height * 3 bytes, rows top to bottom.
  std::vector<uint8_t> pixels;

  const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 3]; }
};

// False when libjpeg cannot decode the bytes.
bool DecodeJpeg(const std::vector<uint8_t>& bytes, RgbImage& image);

// Reads a binary PPM (P6, maxval 255) as pdftoppm writes it.
bool ReadPpm(const std::string& path, RgbImage& image);

// Peak signal-to-noise ratio over the area both images share, in dB.
double Psnr(const RgbImage& a, const RgbImage& b);

// The marker codes (the byte after 0xFF) of the JPEG's segments, in order,
// up to the start of scan.
std::vector<uint8_t> JpegMarkers(const std::vector<uint8_t>& bytes);

// The 64 values of quantisation table `table` (natural zig-zag order as
// stored), or empty when the JPEG has no such table.
std::vector<uint16_t> QuantisationTable(const std::vector<uint8_t>& bytes, int table);

}  // namespace pdfpages::testing
