// The engine image being built, with its layout checker: every piece is
// placed under a name, and placing a piece over bytes that another piece
// already holds is an error unless the piece is declared to share those
// bytes, and then the shared bytes must hold the same values.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace blastra::image {

enum class Overlap { forbidden, mustMatch };

class ImageWriter {
 public:
  ImageWriter();
  ImageWriter(const ImageWriter&) = delete;
  ImageWriter& operator=(const ImageWriter&) = delete;

  // Places `size` bytes at engine-memory `offset`.
  void place(const std::string& name, uint32_t offset, const void* bytes, size_t size,
             Overlap overlap = Overlap::forbidden);

  // Little-endian values, one after the other.
  template <typename T>
  void place_values(const std::string& name, uint32_t offset, const std::vector<T>& values,
                    Overlap overlap = Overlap::forbidden) {
    std::vector<uint8_t> bytes;
    for (T value : values) {
      auto raw = static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
      for (size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<uint8_t>(raw >> (8 * i)));
    }
    place(name, offset, bytes.data(), bytes.size(), overlap);
  }

  void place_u8(const std::string& name, uint32_t offset, std::vector<uint8_t> values) {
    place_values<uint8_t>(name, offset, values);
  }
  void place_u16(const std::string& name, uint32_t offset, std::vector<uint16_t> values) {
    place_values<uint16_t>(name, offset, values);
  }
  void place_u32(const std::string& name, uint32_t offset, std::vector<uint32_t> values) {
    place_values<uint32_t>(name, offset, values);
  }

  // A text and its end bytes.
  void place_text(const std::string& name, uint32_t offset, const std::string& text);

  // A width x height rectangle of pixels (rows `pitch` apart in `pixels`)
  // placed at heap offset `heap_offset` with rows 320 bytes apart.
  void place_rect(const std::string& name, uint32_t heap_offset, uint32_t width, uint32_t height,
                  const uint8_t* pixels, uint32_t pitch, Overlap overlap = Overlap::forbidden);

  // A region no piece may use (for example bytes that must stay blank).
  void reserve(const std::string& name, uint32_t offset, size_t size);

  // Records an error of a part that cannot be placed.
  void fail(const std::string& message) { errors_.push_back(message); }

  // Errors found so far, one line each.
  const std::vector<std::string>& errors() const { return errors_; }

  // Writes the image; false on an I/O error.
  bool write(const std::string& path) const;

 private:
  uint16_t name_piece(const std::string& name);

  std::vector<uint8_t> bytes_;
  std::vector<uint16_t> owner_;
  std::vector<std::string> names_;
  std::vector<std::string> errors_;
};

}  // namespace blastra::image
