// Reads arbitrary bytes as a WAV file step by step and touches every
// sample the reader reports.
#include <cstdint>
#include <cstdlib>

#include "audio/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rwav_t wav{};
    rwav_iterator_t iterator;
    rwav_init(&iterator, &wav, data, size);
    enum rwav_state state = RWAV_ITERATE_MORE;
    for (int step = 0; state == RWAV_ITERATE_MORE; ++step) {
        if (step > 4 + static_cast<int>(size / 4096)) abort();  // steps of 4096 bytes must end
        state = rwav_iterate(&iterator);
    }
    if (state == RWAV_ITERATE_DONE) {
        volatile uint8_t sum = 0;
        for (uint64_t i = 0; i < wav.subchunk2size; ++i) sum = static_cast<uint8_t>(sum + static_cast<uint8_t*>(wav.samples)[i]);
        if (wav.numchannels != 0 && wav.numsamples * wav.numchannels * (wav.bitspersample / 8) > wav.subchunk2size) abort();
    } else if (wav.samples != nullptr) {
        abort();
    }
    rwav_free(&wav);
    return 0;
}
