// Offsets and sizes of the S3M (Scream Tracker 3) file format.
#pragma once

#include <cstdint>

namespace s3m {

constexpr int64_t kSongName = 0;
constexpr int32_t kSongNameLength = 28;
constexpr int64_t kSequenceLength = 32;
constexpr int64_t kInstrumentCount = 34;
constexpr int64_t kPatternCount = 36;
constexpr int64_t kFlags = 38;
constexpr int32_t kFastVolumeSlidesFlag = 0x40;
constexpr int64_t kTrackerVersion = 40;
constexpr int32_t kFastSlidingVersion = 0x1300;
constexpr int64_t kSampleFormat = 42;
constexpr int32_t kSignedSamples = 1;
constexpr int64_t kMagic = 44;  // "SCRM"
constexpr int64_t kGlobalVolume = 48;
constexpr int64_t kDefaultSpeed = 49;
constexpr int64_t kDefaultTempo = 50;
constexpr int64_t kMasterVolume = 51;  // bits 0-6 gain, bit 7 stereo
constexpr int64_t kPanningTableFlag = 53;
constexpr int32_t kPanningTablePresent = 252;
constexpr int64_t kChannelSettings = 64;
constexpr int32_t kChannelSettingCount = 32;
constexpr int64_t kSequence = 96;
constexpr int32_t kParagraph = 16;  // pointers count 16-byte units
constexpr int32_t kPatternRows = 64;

// Instrument, from its pointer x 16.
constexpr int64_t kInstrumentType = 0;  // 1: sample
constexpr int64_t kSampleDataPointer = 13;
constexpr int64_t kSampleLength = 16;
constexpr int64_t kSampleLoopStart = 20;
constexpr int64_t kSampleLoopEnd = 24;
constexpr int64_t kSampleVolume = 28;
constexpr int64_t kSamplePacking = 30;
constexpr int64_t kSampleFlags = 31;  // bit 0 loop, bit 2 16-bit
constexpr int64_t kSampleC2Speed = 32;
constexpr int64_t kSampleName = 48;
constexpr int32_t kSampleNameLength = 28;
constexpr int64_t kSampleMagic = 76;  // "SC"

}  // namespace s3m
