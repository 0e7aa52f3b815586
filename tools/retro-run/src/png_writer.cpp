#include "png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace retrorun {
namespace {

struct PngError {
  std::string message;
};

void OnPngError(png_structp png, png_const_charp message) {
  static_cast<PngError*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// The libpng part, apart from any C++ object with a destructor, because
// libpng reports errors by longjmp.
bool Encode(FILE* file, const VideoFrame& frame, const std::vector<png_bytep>& rows, PngError* failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const VideoFrame& frame, std::string* error) {
  if (frame.width == 0 || frame.height == 0) {
    *error = "no picture to write to " + path;
    return false;
  }
  std::vector<png_byte> rgb(size_t{frame.width} * frame.height * 3);
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    rgb[3 * i] = static_cast<png_byte>(frame.pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<png_byte>(frame.pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<png_byte>(frame.pixels[i]);
  }
  std::vector<png_bytep> rows(frame.height);
  for (unsigned y = 0; y < frame.height; ++y) rows[y] = rgb.data() + size_t{y} * frame.width * 3;

  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  PngError failure;
  const bool encoded = Encode(file, frame, rows, &failure);
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    *error = "cannot write " + path + (failure.message.empty() ? "" : ": " + failure.message);
    return false;
  }
  return true;
}

}  // namespace retrorun
