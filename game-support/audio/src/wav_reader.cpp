/*
 * Reads a PCM WAV image in memory into a newly allocated sample buffer, in small steps so that a
 * caller can spread the work. After rwav_init, the first rwav_iterate checks the header and
 * allocates, the second picks the copy loop by sample width, and later ones copy up to 4096 bytes
 * each. rwav_load runs all steps at once. The iterator keeps pointers to the input and the result,
 * so both must outlive it; rwav_free releases the samples.
 */
#include "audio/wav_reader.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kHeaderSize = 44;
// Must stay even, or a 16-bit sample would be split between two steps.
constexpr uint64_t kBytesPerStep = 4096;

enum Step { kHeader = 0, kStart = 1, kCopy8 = 2, kCopy16 = 3 };

// Assembles little-endian bytes one by one, so neither alignment nor the host's byte order
// matters.
uint32_t read32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

uint16_t read16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

bool has_code(const uint8_t* at, const char* code) { return std::memcmp(at, code, 4) == 0; }

enum rwav_state read_header(rwav_iterator_t* iterator) {
    const uint8_t* data = iterator->data;
    // The size test comes first because the others read inside the 44 bytes. Only format 1 (PCM)
    // with a 16-byte fmt chunk directly followed by data passes; a file with another chunk between
    // them is refused.
    if (iterator->size < kHeaderSize || !has_code(data, "RIFF") || !has_code(data + 8, "WAVE") ||
        !has_code(data + 12, "fmt ") || read32(data + 16) != 16 || read16(data + 20) != 1 ||
        !has_code(data + 36, "data"))
        return RWAV_ITERATE_ERROR;
    const uint32_t bits = read16(data + 34);
    const uint32_t data_size = read32(data + 40);
    // The subtraction cannot wrap, as size is at least 44 here.
    if ((bits != 8 && bits != 16) || data_size == 0 || data_size > iterator->size - kHeaderSize)
        return RWAV_ITERATE_ERROR;
    rwav_t* out = iterator->out;
    out->samples = std::calloc(data_size, 1);
    if (out->samples == nullptr) return RWAV_ITERATE_ERROR;
    out->bitspersample = bits;
    out->numchannels = read16(data + 22);
    out->samplerate = read32(data + 24);
    out->subchunk2size = data_size;
    // Counts samples per channel: 8 bytes of 16-bit stereo give 64 / 16 / 2 = 2. Zero channels
    // give 0 instead of a division by zero.
    out->numsamples = out->numchannels != 0 ? (uint64_t{data_size} * 8 / bits) / out->numchannels : 0;
    iterator->step = kStart;
    return RWAV_ITERATE_MORE;
}

// Copies the next bytes of the data block; done once all are in.
enum rwav_state copy_next(rwav_iterator_t* iterator) {
    rwav_t* out = iterator->out;
    const uint64_t left = out->subchunk2size - iterator->copied;
    const uint64_t count = left < kBytesPerStep ? left : kBytesPerStep;
    const uint8_t* from = iterator->data + kHeaderSize + iterator->copied;
    if (iterator->step == kCopy8) {
        std::memcpy(static_cast<uint8_t*>(out->samples) + iterator->copied, from, count);
    } else {
        // value_index counts samples while copied counts bytes. An odd last byte is skipped and
        // its place stays 0 from calloc.
        auto* values = static_cast<int16_t*>(out->samples);
        for (uint64_t i = 0; i + 2 <= count; i += 2)
            values[iterator->value_index++] = static_cast<int16_t>(read16(from + i));
    }
    iterator->copied += count;
    // A call after the end copies nothing and reports done again.
    return iterator->copied == out->subchunk2size ? RWAV_ITERATE_DONE : RWAV_ITERATE_MORE;
}

}  // namespace

void rwav_init(rwav_iterator_t* iterator, rwav_t* out, const void* data, size_t size) {
    iterator->out = out;
    iterator->data = static_cast<const uint8_t*>(data);
    // Null data counts as empty, so the header check fails before anything is read.
    iterator->size = data != nullptr ? size : 0;
    iterator->copied = 0;
    iterator->value_index = 0;
    iterator->step = kHeader;
    // Lets rwav_free run on a result whose header was refused.
    out->samples = nullptr;
}

enum rwav_state rwav_iterate(rwav_iterator_t* iterator) {
    switch (iterator->step) {
        case kHeader:
            return read_header(iterator);
        case kStart:
            iterator->copied = 0;
            iterator->value_index = 0;
            iterator->step = iterator->out->bitspersample == 8 ? kCopy8 : kCopy16;
            return RWAV_ITERATE_MORE;
        case kCopy8:
        case kCopy16:
            return copy_next(iterator);
        default:
            return RWAV_ITERATE_ERROR;
    }
}

enum rwav_state rwav_load(rwav_t* out, const void* data, size_t size) {
    rwav_iterator_t iterator;
    rwav_init(&iterator, out, data, size);
    enum rwav_state state = RWAV_ITERATE_MORE;
    while (state == RWAV_ITERATE_MORE) state = rwav_iterate(&iterator);
    // Frees only on error; after success the samples belong to the caller.
    if (state == RWAV_ITERATE_ERROR) rwav_free(out);
    return state;
}

// Clearing the pointer makes a second call harmless.
void rwav_free(rwav_t* wav) {
    std::free(wav->samples);
    wav->samples = nullptr;
}
