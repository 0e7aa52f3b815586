// Caps on the counts a module file may declare. They lie above what the
// trackers that write these formats allow, and keep a hostile file from
// making the loader allocate without bound.
#pragma once

#include <cstdint>

constexpr int32_t kMaxChannels = 64;
constexpr int32_t kMaxPatterns = 256;
constexpr int32_t kMaxRows = 1024;
constexpr int32_t kMaxSequenceLength = 256;
constexpr int32_t kMaxInstruments = 255;
constexpr int32_t kMaxSamplesPerInstrument = 16;
constexpr int32_t kMaxEnvelopePoints = 12;
constexpr int32_t kMaxEnvelopeValue = 64;
