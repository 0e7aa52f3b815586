#include "image_writer.h"

#include <cstdio>
#include <cstdint>

#include "engine_layout.h"

namespace blastra::image {

ImageWriter::ImageWriter()
    : bytes_(layout::kEngineMemorySize, 0), owner_(layout::kEngineMemorySize, 0), names_{"(none)"} {}

uint16_t ImageWriter::name_piece(const std::string& name) {
  if (names_.size() == UINT16_MAX) {
    errors_.push_back("too many pieces to tell apart; " + name + " is not checked");
    return static_cast<uint16_t>(names_.size() - 1);
  }
  names_.push_back(name);
  return static_cast<uint16_t>(names_.size() - 1);
}

void ImageWriter::place(const std::string& name, uint32_t offset, const void* bytes, size_t size,
                        Overlap overlap) {
  if (uint64_t{offset} + size > bytes_.size()) {
    errors_.push_back(name + ": does not fit in the engine memory");
    return;
  }
  uint16_t piece = name_piece(name);
  const auto* source = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < size; ++i) {
    uint32_t at = offset + static_cast<uint32_t>(i);
    uint16_t owner = owner_[at];
    if (owner != 0) {
      bool shared = overlap == Overlap::mustMatch && bytes_[at] == source[i] && owner != piece;
      if (!shared) {
        char where[32];
        std::snprintf(where, sizeof where, "0x%X", at);
        errors_.push_back(name + " overlaps " + names_[owner] + " at " + where);
        return;
      }
      continue;
    }
    bytes_[at] = source[i];
    owner_[at] = piece;
  }
}

void ImageWriter::place_text(const std::string& name, uint32_t offset, const std::string& text) {
  place(name, offset, text.data(), text.size());
}

void ImageWriter::place_rect(const std::string& name, uint32_t heap_offset, uint32_t width,
                             uint32_t height, const uint8_t* pixels, uint32_t pitch, Overlap overlap) {
  for (uint32_t row = 0; row < height; ++row) {
    place(name, layout::heap.offset + heap_offset + row * 320, pixels + row * pitch, width, overlap);
  }
}

void ImageWriter::reserve(const std::string& name, uint32_t offset, size_t size) {
  std::vector<uint8_t> zeros(size, 0);
  place(name, offset, zeros.data(), zeros.size(), Overlap::mustMatch);
}

bool ImageWriter::write(const std::string& path) const {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(bytes_.data(), 1, bytes_.size(), file) == bytes_.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace blastra::image
