#pragma once

// The host's result handle of one list request: it collects deep copies of
// the records the add-on transfers while the request runs.

#include <mutex>

#include "mivuhost/PvrRecordCopy.h"

struct PVR_HANDLE_STRUCT {
  std::mutex mutex;
  mivu::host::PvrRecordCopies<PVR_CHANNEL> channels;
  mivu::host::PvrRecordCopies<PVR_CHANNEL_GROUP> groups;
  mivu::host::PvrRecordCopies<PVR_CHANNEL_GROUP_MEMBER> members;
  mivu::host::PvrRecordCopies<EPG_TAG> tags;
  mivu::host::PvrRecordCopies<PVR_RECORDING> recordings;
  mivu::host::PvrRecordCopies<PVR_TIMER> timers;
};
