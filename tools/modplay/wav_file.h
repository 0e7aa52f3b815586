// A 16-bit stereo PCM WAV file written as it grows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class WavFile {
public:
    WavFile() = default;
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;
    ~WavFile();

    // Creates path and writes a header for rate Hz; false when it cannot.
    bool open(const std::string& path, uint32_t rate);
    // Appends frames interleaved stereo frames.
    bool write(const int16_t* samples, size_t frames);
    // Fixes the sizes in the header and closes the file.
    bool close();

private:
    bool write_header();

    FILE* file_ = nullptr;
    uint32_t rate_ = 0;
    uint32_t data_bytes_ = 0;
};
