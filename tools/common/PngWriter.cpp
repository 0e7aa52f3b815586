#include "PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ReplacingFile.h"

namespace mivu::tools {

bool WritePngFile(const std::string& path, uint32_t width, uint32_t height, PngLayout layout, const uint8_t* pixels,
                  std::string& error) {
  ReplacingFile file;
  if (!file.Open(path, error)) {
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = width;
  png.height = height;
  png.format = layout == PngLayout::kRgba ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  if (!png_image_write_to_stdio(&png, file.Stream(), 0, pixels, 0, nullptr)) {
    // libpng says only "Write Error" when the file refuses its bytes.
    const int writeError = errno;
    error = file.Failure(std::ferror(file.Stream()) ? std::strerror(writeError) : png.message);
    png_image_free(&png);
    return false;
  }
  return file.Commit(error);
}

}  // namespace mivu::tools
