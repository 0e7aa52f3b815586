#include "JpegEncoder.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

#include "PdfPagesFormat.h"
#include "mivu/Log.h"

namespace pdfpages {
namespace {

// libjpeg's own error handler ends the process; this one jumps back into
// Compress, which then frees what the library allocated.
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

// The compressed bytes go into the caller's memory, which grows by doubling
// and is kept for the next picture.
struct MemoryDestination {
  jpeg_destination_mgr library;
  CEncoderMemory* memory;
  size_t firstSize;
  size_t written;
};

constexpr size_t kFirstOutputBytes = 65536;
// Room made for a picture: most pages 2560 pixels long at quality 90 take
// 0.2 to 0.9 MB, so memory with this room fits the next page it is handed on
// to (CPageMemory).
constexpr size_t kPictureRoom = 1 << 20;

MemoryDestination& DestinationOf(j_compress_ptr info) {
  return *reinterpret_cast<MemoryDestination*>(info->dest);
}

void StartOutput(j_compress_ptr info) {
  MemoryDestination& destination = DestinationOf(info);
  if (destination.memory->Size() < destination.firstSize &&
      !destination.memory->Grow(destination.firstSize, 0)) {
    ERREXIT(info, JERR_OUT_OF_MEMORY);
  }
  destination.library.next_output_byte = destination.memory->Data();
  destination.library.free_in_buffer = destination.memory->Size();
}

boolean GrowOutput(j_compress_ptr info) {
  MemoryDestination& destination = DestinationOf(info);
  // libjpeg calls this with the whole memory written.
  const size_t used = destination.memory->Size();
  if (!destination.memory->Grow(used * 2, used)) {
    ERREXIT(info, JERR_OUT_OF_MEMORY);
  }
  destination.library.next_output_byte = destination.memory->Data() + used;
  destination.library.free_in_buffer = destination.memory->Size() - used;
  return TRUE;
}

void EndOutput(j_compress_ptr info) {
  MemoryDestination& destination = DestinationOf(info);
  destination.written = destination.memory->Size() - destination.library.free_in_buffer;
}

// Compresses `image` into `memory` and returns the count of bytes written,
// 0 on failure with `message` holding the library's reason. Everything the
// jump back may cross is plain data, so no destructor is skipped; `memory`
// belongs to the caller.
size_t Compress(const RgbRows& image, CEncoderMemory& memory, char* message) {
  jpeg_compress_struct compressor{};
  ErrorManager errors;
  MemoryDestination destination{};
  compressor.err = jpeg_std_error(&errors.library);
  errors.library.error_exit = ReturnToEncoder;
  errors.library.emit_message = SilenceWarnings;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&compressor);
    std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
    return 0;
  }
  jpeg_create_compress(&compressor);
  destination.library.init_destination = StartOutput;
  destination.library.empty_output_buffer = GrowOutput;
  destination.library.term_destination = EndOutput;
  destination.memory = &memory;
  destination.firstSize =
      std::max(kFirstOutputBytes, static_cast<size_t>(image.width) * static_cast<size_t>(image.height) / 2);
  compressor.dest = &destination.library;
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
  return destination.written;
}

}  // namespace

bool CEncoderMemory::Grow(size_t size, size_t kept) {
  // Default-initialised: the new room is not written, so not faulted in.
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size]);
  if (!bytes) {
    return false;
  }
  if (kept > 0) {
    std::memcpy(bytes.get(), m_bytes.get(), kept);
  }
  m_bytes = std::move(bytes);
  m_size = size;
  return true;
}

bool EncodeJpeg(const RgbRows& image, CEncoderMemory& memory, std::vector<uint8_t>& out) {
  if (image.pixels == nullptr || image.width < 0 || image.height < 0 ||
      image.stride < static_cast<size_t>(image.width) * 3) {
    mivu::Log(ADDON_LOG_ERROR, "JPEG encoding needs rows of 24-bit RGB pixels");
    return false;
  }
  char message[JMSG_LENGTH_MAX] = "";
  const size_t written = Compress(image, memory, message);
  if (written == 0) {
    mivu::Log(ADDON_LOG_ERROR, "JPEG encoding failed: %s", message);
    return false;
  }
  // Memory that is too small is replaced by roomier memory, never written
  // past the picture, so never faulted in past it.
  if (out.capacity() < written) {
    std::vector<uint8_t> roomier;
    roomier.reserve(std::max(std::bit_ceil(written), kPictureRoom));
    out.swap(roomier);
  }
  out.assign(memory.Data(), memory.Data() + written);
  return true;
}

}  // namespace pdfpages
