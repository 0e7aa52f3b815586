// Offsets and sizes of the XM (Extended Module) file format.
#pragma once

#include <cstdint>

namespace xm {

constexpr int64_t kSongName = 17;
constexpr int32_t kSongNameLength = 20;
constexpr int64_t kTrackerName = 38;
constexpr int64_t kVersion = 58;
constexpr int32_t kSupportedVersion = 0x0104;
constexpr int64_t kHeaderSize = 60;  // the first pattern starts at 60 + this
constexpr int64_t kSequenceLength = 64;
constexpr int64_t kChannelCount = 68;
constexpr int64_t kPatternCount = 70;
constexpr int64_t kInstrumentCount = 72;
constexpr int64_t kFlags = 74;
constexpr int64_t kDefaultSpeed = 76;
constexpr int64_t kDefaultTempo = 78;
constexpr int64_t kSequence = 80;

// Pattern header, from the pattern's start.
constexpr int64_t kPatternHeaderLength = 0;
constexpr int64_t kPatternPacking = 4;
constexpr int64_t kPatternRows = 5;
constexpr int64_t kPatternPackedSize = 7;

// Instrument header, from the instrument's start.
constexpr int64_t kInstrumentHeaderSize = 0;
constexpr int64_t kInstrumentName = 4;
constexpr int32_t kInstrumentNameLength = 22;
constexpr int64_t kInstrumentSampleCount = 27;
constexpr int64_t kKeyMap = 33;
constexpr int64_t kVolumeEnvelopePoints = 129;
constexpr int64_t kPanningEnvelopePoints = 177;
constexpr int64_t kVolumePointCount = 225;
constexpr int64_t kPanningPointCount = 226;
constexpr int64_t kVolumeSustainPoint = 227;  // then loop start, loop end
constexpr int64_t kPanningSustainPoint = 230;
constexpr int64_t kVolumeType = 233;
constexpr int64_t kPanningType = 234;
constexpr int64_t kVibratoType = 235;
constexpr int64_t kVibratoSweep = 236;
constexpr int64_t kVibratoDepth = 237;
constexpr int64_t kVibratoRate = 238;
constexpr int64_t kFadeOut = 239;

// Sample header, 40 bytes each.
constexpr int64_t kSampleHeaderSize = 40;
constexpr int64_t kSampleLength = 0;
constexpr int64_t kSampleLoopStart = 4;
constexpr int64_t kSampleLoopLength = 8;
constexpr int64_t kSampleVolume = 12;
constexpr int64_t kSampleFineTune = 13;
constexpr int64_t kSampleType = 14;
constexpr int64_t kSamplePanning = 15;
constexpr int64_t kSampleRelativeNote = 16;
constexpr int64_t kSampleName = 18;
constexpr int32_t kSampleNameLength = 22;

}  // namespace xm
