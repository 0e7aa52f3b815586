#include "JpegInspect.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include <jpeglib.h>

namespace pdfpages::testing {

bool DecodeJpeg(const std::vector<uint8_t>& bytes, RgbImage& image) {
  jpeg_decompress_struct decompressor{};
  jpeg_error_mgr errors{};
  decompressor.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&decompressor);
  jpeg_mem_src(&decompressor, const_cast<unsigned char*>(bytes.data()), bytes.size());
  if (jpeg_read_header(&decompressor, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&decompressor);
    return false;
  }
  decompressor.out_color_space = JCS_RGB;
  jpeg_start_decompress(&decompressor);
  image.width = static_cast<int>(decompressor.output_width);
  image.height = static_cast<int>(decompressor.output_height);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * 3);
  while (decompressor.output_scanline < decompressor.output_height) {
    JSAMPROW row = &image.pixels[static_cast<size_t>(decompressor.output_scanline) * image.width * 3];
    jpeg_read_scanlines(&decompressor, &row, 1);
  }
  jpeg_finish_decompress(&decompressor);
  jpeg_destroy_decompress(&decompressor);
  return true;
}

bool ReadPpm(const std::string& path, RgbImage& image) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  file >> magic >> image.width >> image.height >> maxValue;
  file.get();
  if (!file || magic != "P6" || maxValue != 255) {
    return false;
  }
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * 3);
  file.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
  return static_cast<bool>(file);
}

double Psnr(const RgbImage& a, const RgbImage& b) {
  const int width = std::min(a.width, b.width);
  const int height = std::min(a.height, b.height);
  double squared = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) {
        const double difference = double(a.At(x, y)[c]) - double(b.At(x, y)[c]);
        squared += difference * difference;
      }
    }
  }
  const double mean = squared / (3.0 * width * height);
  return mean == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mean);
}

std::vector<uint8_t> JpegMarkers(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> markers;
  size_t at = 2;
  while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
    const uint8_t marker = bytes[at + 1];
    markers.push_back(marker);
    if (marker == 0xDA) {
      break;
    }
    at += 2 + ((bytes[at + 2] << 8) | bytes[at + 3]);
  }
  return markers;
}

std::vector<uint16_t> QuantisationTable(const std::vector<uint8_t>& bytes, int table) {
  size_t at = 2;
  while (at + 4 <= bytes.size() && bytes[at] == 0xFF && bytes[at + 1] != 0xDA) {
    const size_t length = (bytes[at + 2] << 8) | bytes[at + 3];
    if (bytes[at + 1] == 0xDB) {
      size_t inside = at + 4;
      while (inside < at + 2 + length) {
        const int precision = bytes[inside] >> 4;
        const int id = bytes[inside] & 0x0F;
        std::vector<uint16_t> values;
        for (int i = 0; i < 64; ++i) {
          values.push_back(precision ? uint16_t((bytes[inside + 1 + 2 * i] << 8) | bytes[inside + 2 + 2 * i])
                                     : bytes[inside + 1 + i]);
        }
        if (id == table) {
          return values;
        }
        inside += 1 + 64 * (precision ? 2 : 1);
      }
    }
    at += 2 + length;
  }
  return {};
}

}  // namespace pdfpages::testing
