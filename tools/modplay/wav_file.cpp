/*
 * Streams 16-bit stereo samples to disk behind a 44-byte RIFF header that is written twice. open
 * puts down a header with zero sizes, write appends samples and counts their bytes, and close
 * rewrites the header in place with the final count. write and close use the FILE that open
 * stored, so a successful open has to come first.
 */
#include "wav_file.h"

namespace {

void put_u32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

void put_u16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

WavFile::~WavFile() {
    if (file_) {
        std::fclose(file_);
    }
}

bool WavFile::open(const std::string& path, uint32_t rate) {
    file_ = std::fopen(path.c_str(), "wb");
    rate_ = rate;
    data_bytes_ = 0;
    return file_ && write_header();
}

bool WavFile::write_header() {
    uint8_t header[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    put_u32(header + 4, 36 + data_bytes_);
    put_u32(header + 16, 16);
    put_u16(header + 20, 1);
    put_u16(header + 22, 2);
    put_u32(header + 24, rate_);
    put_u32(header + 28, rate_ * 4);
    put_u16(header + 32, 4);
    put_u16(header + 34, 16);
    header[36] = 'd';
    header[37] = 'a';
    header[38] = 't';
    header[39] = 'a';
    put_u32(header + 40, data_bytes_);
    // The seek lets close overwrite the first header. Afterwards the position is 44, which is
    // where the samples begin.
    return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(header, 1, sizeof header, file_) == sizeof header;
}

// Goes through put_u16 so the file is little-endian on a host of either byte order. One buffer
// holds 2048 samples, or 1024 frames, so 1500 frames take two fwrite calls: 2048 samples, then
// 952.
bool WavFile::write(const int16_t* samples, size_t frames) {
    uint8_t bytes[4096];
    size_t done = 0;
    while (done < frames * 2) {
        size_t count = 0;
        for (; count < sizeof bytes / 2 && done < frames * 2; ++count, ++done) {
            put_u16(bytes + count * 2, static_cast<uint16_t>(samples[done]));
        }
        if (std::fwrite(bytes, 2, count, file_) != count) {
            return false;
        }
    }
    data_bytes_ += static_cast<uint32_t>(frames * 4);
    return true;
}

bool WavFile::close() {
    const bool ok = write_header();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok && closed;
}
