#include "JpegEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <poppler-image.h>

#include "PdfPagesFormat.h"
#include "mivu/Log.h"

namespace pdfpages {
namespace {

// libjpeg's own error handler ends the process; this one jumps back into
// EncodeJpeg, which then frees what the library allocated.
struct ErrorManager {
  jpeg_error_mgr library;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ReturnToEncoder(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void SilenceWarnings(j_common_ptr, int) {}

// The rendered pixels are native-endian 32-bit words 0xAARRGGBB, so in memory
// each pixel reads B, G, R, A on the little-endian machines we build for;
// libjpeg-turbo takes such rows as they are and drops the alpha byte.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel byte order");
constexpr J_COLOR_SPACE kRenderedPixels = JCS_EXT_BGRX;

// Compresses `image` into *buffer (allocated by the library, freed with
// free). Everything the jump back may cross is plain data, so no destructor
// is skipped. On failure *buffer is freed and null, and `message` holds the
// library's reason.
bool Compress(const poppler::image& image, unsigned char** buffer, unsigned long* size, char* message) {
  jpeg_compress_struct compressor{};
  ErrorManager errors;
  compressor.err = jpeg_std_error(&errors.library);
  errors.library.error_exit = ReturnToEncoder;
  errors.library.emit_message = SilenceWarnings;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&compressor);
    std::free(*buffer);
    *buffer = nullptr;
    std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
    return false;
  }
  jpeg_create_compress(&compressor);
  jpeg_mem_dest(&compressor, buffer, size);
  compressor.image_width = static_cast<JDIMENSION>(image.width());
  compressor.image_height = static_cast<JDIMENSION>(image.height());
  compressor.input_components = 4;
  compressor.in_color_space = kRenderedPixels;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, kJpegQuality, TRUE);
  jpeg_start_compress(&compressor, TRUE);

  // libjpeg only reads the rows; its interface is not const-correct.
  auto* pixels = reinterpret_cast<JSAMPLE*>(const_cast<char*>(image.const_data()));
  while (compressor.next_scanline < compressor.image_height) {
    JSAMPROW rows[1] = {pixels + static_cast<size_t>(compressor.next_scanline) * image.bytes_per_row()};
    jpeg_write_scanlines(&compressor, rows, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  return true;
}

}  // namespace

bool EncodeJpeg(const poppler::image& image, std::vector<uint8_t>& out) {
  if (!image.is_valid() || image.format() != poppler::image::format_argb32 || image.width() < 0 ||
      image.height() < 0) {
    mivu::Log(ADDON_LOG_ERROR, "JPEG encoding needs a 32-bit ARGB image");
    return false;
  }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  char message[JMSG_LENGTH_MAX] = "";
  if (!Compress(image, &buffer, &size, message)) {
    mivu::Log(ADDON_LOG_ERROR, "JPEG encoding failed: %s", message);
    return false;
  }
  out.assign(buffer, buffer + size);
  std::free(buffer);
  return !out.empty();
}

}  // namespace pdfpages
