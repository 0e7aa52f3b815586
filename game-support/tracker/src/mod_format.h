// Offsets and sizes of the 31-instrument MOD (ProTracker) file format.
#pragma once

#include <cstdint>

namespace mod {

constexpr int64_t kSongName = 0;
constexpr int32_t kSongNameLength = 20;
constexpr int64_t kSampleHeaders = 20;
constexpr int64_t kSampleHeaderSize = 30;
constexpr int32_t kInstrumentCount = 31;
constexpr int64_t kSequenceLength = 950;
constexpr int64_t kSequence = 952;
constexpr int32_t kSequenceEntries = 128;
constexpr int64_t kTag = 1080;
constexpr int64_t kPatterns = 1084;
constexpr int32_t kPatternRows = 64;
constexpr int32_t kCellSize = 4;

// Sample header, from its start.
constexpr int64_t kSampleName = 0;
constexpr int32_t kSampleNameLength = 22;
constexpr int64_t kSampleLength = 22;  // 16-bit words, big-endian
constexpr int64_t kSampleFineTune = 24;
constexpr int64_t kSampleVolume = 25;
constexpr int64_t kSampleLoopStart = 26;
constexpr int64_t kSampleLoopLength = 28;

// Periods that map to keys; others mean no note.
constexpr int32_t kLowestPeriod = 28;
constexpr int32_t kHighestPeriod = 1712;

}  // namespace mod
