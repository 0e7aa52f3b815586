#pragma once

// Values the recording manager exchanges with the host and the server: the
// timer types it offers, the timer states, the server's status and day
// names, and the bits of its reload result.

#include <cstdint>

namespace tunora::jellyfin::timer_format {

// Timer type ids as the host sees them in a timer's type field.
inline constexpr uint32_t kTypeGuideEntry = 1;  // one-shot timer for a guide entry
inline constexpr uint32_t kTypeSeriesChild = 2;  // a timer that belongs to a series timer
inline constexpr uint32_t kTypeSeries = 3;  // series timer
inline constexpr uint32_t kTypeManual = 4;  // manual one-shot timer

struct TimerTypeDefinition {
  uint32_t id;
  uint64_t attributes;
  uint32_t descriptionStringId;
};

// In the order they are offered to the host.
inline constexpr TimerTypeDefinition kTimerTypes[] = {
    {kTypeManual, 0x30020061, 30860},
    {kTypeGuideEntry, 0x30220060, 30861},
    {kTypeSeriesChild, 0x0402006C, 30862},
    {kTypeSeries, 0x01800C22, 30863},
};

// Timer states.
inline constexpr uint32_t kStateUnknown = 0;
inline constexpr uint32_t kStateScheduled = 1;
inline constexpr uint32_t kStateRecording = 2;
inline constexpr uint32_t kStateCompleted = 3;
inline constexpr uint32_t kStateCancelled = 5;
inline constexpr uint32_t kStateConflictOk = 6;
inline constexpr uint32_t kStateConflictNotOk = 7;
inline constexpr uint32_t kStateError = 8;

struct StatusState {
  const char* status;  // the server's "Status", matched exactly
  uint32_t state;
};

inline constexpr StatusState kStatusStates[] = {
    {"New", kStateScheduled},          {"Scheduled", kStateScheduled},
    {"InProgress", kStateRecording},   {"Completed", kStateCompleted},
    {"Cancelled", kStateCancelled},    {"Canceled", kStateCancelled},
    {"ConflictedOk", kStateConflictOk}, {"ConflictedNotOk", kStateConflictNotOk},
    {"Error", kStateError},
};

// The status of a timer or recording being written.
inline constexpr const char* kStatusInProgress = "InProgress";

struct WeekDay {
  const char* name;  // the server's day name
  uint32_t bit;      // the host's week-day bit
};

// Monday first, as the host numbers the bits.
inline constexpr WeekDay kWeekDays[] = {
    {"Monday", 1}, {"Tuesday", 2}, {"Wednesday", 4}, {"Thursday", 8},
    {"Friday", 16}, {"Saturday", 32}, {"Sunday", 64},
};
inline constexpr uint32_t kAllWeekDays = 127;

// The server's durations and positions are ticks of 100 ns.
inline constexpr int64_t kTicksPerSecond = 10000000;
inline constexpr int64_t kTicksPerMillisecond = 10000;

// Any channel, in a timer's channel field.
inline constexpr int kAnyChannel = -1;

// Bits of the reload result.
inline constexpr int kTimersChanged = 1;
inline constexpr int kRecordingsChanged = 2;

// Localized string ids.
inline constexpr uint32_t kNewTimerTitleStringId = 19056;
inline constexpr uint32_t kRecordingStoppedEarlyStringId = 30830;
inline constexpr uint32_t kTimerEditsRefusedStringId = 30840;
inline constexpr uint32_t kFinishedWhileWatchedStringId = 30841;

}  // namespace tunora::jellyfin::timer_format
