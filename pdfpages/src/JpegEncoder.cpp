#include "JpegEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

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

// Compresses `image` into *buffer (allocated by the library, freed with
// free). Everything the jump back may cross is plain data, so no destructor
// is skipped. On failure *buffer is freed and null, and `message` holds the
// library's reason.
bool Compress(const RgbRows& image, unsigned char** buffer, unsigned long* size, char* message) {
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
  compressor.image_width = static_cast<JDIMENSION>(image.width);
  compressor.image_height = static_cast<JDIMENSION>(image.height);
  compressor.input_components = 3;
  compressor.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, kJpegQuality, TRUE);
  jpeg_start_compress(&compressor, TRUE);

  // libjpeg only reads the rows; its interface is not const-correct.
  auto* pixels = const_cast<JSAMPLE*>(image.pixels);
  while (compressor.next_scanline < compressor.image_height) {
    JSAMPROW rows[1] = {pixels + static_cast<size_t>(compressor.next_scanline) * image.stride};
    jpeg_write_scanlines(&compressor, rows, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  return true;
}

}  // namespace

bool EncodeJpeg(const RgbRows& image, std::vector<uint8_t>& out) {
  if (image.pixels == nullptr || image.width < 0 || image.height < 0 ||
      image.stride < static_cast<size_t>(image.width) * 3) {
    mivu::Log(ADDON_LOG_ERROR, "JPEG encoding needs rows of 24-bit RGB pixels");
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
