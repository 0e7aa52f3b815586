/*
 * Reads numbers, text and sample frames out of a file held in memory. The integer readers test the
 * full width before touching a byte, text is built from single data_u8 reads, and frames are cut
 * to the bytes that data_bytes_from finds.
 */
#include "module_data_reader.h"

#include <algorithm>
#include <cstring>

namespace {

bool inside(const module_data* data, int64_t offset, int64_t size) {
    return offset >= 0 && offset + size <= data->length;
}

// The caller must have checked the offset. Without the cast a signed char of 0xFF would become -1
// and spoil the values built by OR.
int32_t byte_at(const module_data* data, int64_t offset) {
    return static_cast<uint8_t>(data->buffer[offset]);
}

}  // namespace

int32_t data_u8(const module_data* data, int64_t offset) {
    return inside(data, offset, 1) ? byte_at(data, offset) : 0;
}

int32_t data_s8(const module_data* data, int64_t offset) {
    return static_cast<int8_t>(data_u8(data, offset));
}

int32_t data_u16le(const module_data* data, int64_t offset) {
    if (!inside(data, offset, 2)) {
        return 0;
    }
    return byte_at(data, offset) | byte_at(data, offset + 1) << 8;
}

int32_t data_u16be(const module_data* data, int64_t offset) {
    if (!inside(data, offset, 2)) {
        return 0;
    }
    return byte_at(data, offset) << 8 | byte_at(data, offset + 1);
}

uint32_t data_u32le(const module_data* data, int64_t offset) {
    if (!inside(data, offset, 4)) {
        return 0;
    }
    // The bytes are made unsigned first, since a top byte of 128 or more shifted by 24 does not
    // fit a signed 32-bit value.
    return static_cast<uint32_t>(byte_at(data, offset)) |
           static_cast<uint32_t>(byte_at(data, offset + 1)) << 8 |
           static_cast<uint32_t>(byte_at(data, offset + 2)) << 16 |
           static_cast<uint32_t>(byte_at(data, offset + 3)) << 24;
}

void data_ascii(const module_data* data, int64_t offset, int32_t length, char* dest) {
    for (int32_t i = 0; i < kTextFieldSize; ++i) {
        const int32_t c = i < length ? data_u8(data, offset + i) : 0;
        dest[i] = c > 32 ? static_cast<char>(c) : ' ';
    }
    dest[kTextFieldSize] = '\0';
}

bool data_text_equals(const module_data* data, int64_t offset, const char* expected) {
    char text[kTextFieldSize + 1];
    const int32_t length = static_cast<int32_t>(std::strlen(expected));
    // A longer text would make memcmp read past the local buffer.
    if (length > kTextFieldSize) {
        return false;
    }
    data_ascii(data, offset, length, text);
    return std::memcmp(text, expected, static_cast<size_t>(length)) == 0;
}

int64_t data_bytes_from(const module_data* data, int64_t offset) {
    if (offset < 0 || offset >= data->length) {
        return 0;
    }
    return data->length - offset;
}

void data_read_frames(const module_data* data, int64_t offset, int32_t frames, bool sixteen_bit, int16_t* dest) {
    const int64_t bytes_per_frame = sixteen_bit ? 2 : 1;
    // A half frame at the end is dropped: 5 bytes of 16-bit data give 2 frames.
    const int64_t present = std::min<int64_t>(frames, data_bytes_from(data, offset) / bytes_per_frame);
    // The offset is added only when frames are present, so no pointer outside the buffer is
    // formed.
    const auto* bytes = reinterpret_cast<const uint8_t*>(data->buffer) + (present > 0 ? offset : 0);
    for (int64_t i = 0; i < present; ++i) {
        dest[i] = sixteen_bit ? static_cast<int16_t>(bytes[i * 2] | bytes[i * 2 + 1] << 8)
                              : static_cast<int16_t>(static_cast<int8_t>(bytes[i]) * 256);
    }
}
