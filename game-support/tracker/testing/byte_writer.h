// Little helper that appends the fields of a binary file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tune {

// Grows a byte vector from typed fields, low or high byte first as the method's suffix says.
// Values are cut to the field's width, so negatives come out in two's complement. put_u16le
// overwrites two bytes that must already exist, which lets a caller reserve a field and fill it in
// once its value is known.
class ByteWriter {
public:
    void u8(int value) { bytes_.push_back(static_cast<uint8_t>(value)); }
    void u16le(int value) { u8(value); u8(value >> 8); }
    void u16be(int value) { u8(value >> 8); u8(value); }
    void u32le(int64_t value) { u16le(static_cast<int>(value)); u16le(static_cast<int>(value >> 16)); }
    void text(const std::string& s, size_t size, char pad = 0) {
        for (size_t i = 0; i < size; ++i) {
            u8(i < s.size() ? s[i] : pad);
        }
    }
    void zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    void align(size_t boundary) {
        while (bytes_.size() % boundary) {
            u8(0);
        }
    }
    void put_u16le(size_t at, int value) {
        bytes_[at] = static_cast<uint8_t>(value);
        bytes_[at + 1] = static_cast<uint8_t>(value >> 8);
    }
    size_t size() const { return bytes_.size(); }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace tune
