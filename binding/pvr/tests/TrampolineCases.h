#pragma once

// The cases of the call-table test: the records the host passes in, and one
// case per entry with the line the spy logs and the checks of the answer.

#include <functional>
#include <string>
#include <vector>

#include "mivuhost/PvrClient.h"

namespace pvr_test {

using mivu::host::PvrClient;
using mivu::host::PvrRecordCopies;
using mivu::host::PvrRecordCopy;
using mivu::host::PvrText;

inline char kChannelName[] = "Das Erste";
inline char kTagTitle[] = "News";
inline char kRecordingId[] = "rec-9";
inline char kRecordingTitle[] = "Film";
inline char kTimerTitle[] = "Timer";
inline char kGroupName[] = "Favourites";

// The records the host passes in.
struct HostRecords {
  PVR_MENUHOOK hook{31, 32, 33};
  PVR_CHANNEL channel{};
  EPG_TAG tag{};
  PVR_RECORDING recording{};
  PVR_TIMER timer{};
  PVR_CHANNEL_GROUP group{};

  HostRecords() {
    channel.unique_id = 42;
    channel.channel_name = kChannelName;
    tag.unique_broadcast_id = 77;
    tag.title = kTagTitle;
    tag.series_number = 3;
    recording.recording_id = kRecordingId;
    recording.title = kRecordingTitle;
    timer.client_index = 5;
    timer.client_channel_uid = 17;
    timer.title = kTimerTitle;
    timer.custom_values_count = 2;  // without an array: copied as none
    group.group_name = kGroupName;
    group.is_radio = true;
    group.position = 4;
  }
};

struct SlotCase {
  std::string line;  // what the spy logs, after "spy: "
  std::function<void(PvrClient&, HostRecords&)> call;
};

// The stream entries (TrampolineStreamCases.cpp).
std::vector<SlotCase> StreamCases();

}  // namespace pvr_test
