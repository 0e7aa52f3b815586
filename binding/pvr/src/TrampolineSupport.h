#pragma once

// Conversions shared by the PVR trampolines: owning copies of the host's
// records, the exception barrier, and the hand-over of lists and texts to the
// host.

#include <string>
#include <utility>
#include <vector>

#include "mivu/ExceptionBarrier.h"
#include "mivu/c-api/pvr.h"
#include "mivu/pvr/HeapText.h"

namespace mivu::addon::pvr_trampolines {

// An owning deep copy of a record the host passed into a call; the host's
// record is not changed.
template <class Wrapper, class Record>
Wrapper CopyOf(const Record* record) {
  const Wrapper borrowed(record);
  return Wrapper(borrowed);
}

// Runs an operation that answers PVR_ERROR; an exception becomes
// PVR_ERROR_FAILURE and a critical log line naming `where`.
template <class Fn>
PVR_ERROR Guard(const char* where, Fn&& fn) noexcept {
  return CallGuarded(where, PVR_ERROR_FAILURE, std::forward<Fn>(fn));
}

// After a successful operation, hands a non-empty list to the host as a new
// array of record pointers; the wrappers no longer own their records. On any
// other result nothing is written and the list keeps (and later frees) its
// records.
template <class Wrapper, class Record>
PVR_ERROR HandOverList(PVR_ERROR result, std::vector<Wrapper>& list, Record*** array,
                       unsigned int* count) {
  if (result != PVR_ERROR_NONE || list.empty()) {
    return result;
  }
  Record** records = new Record*[list.size()]();
  for (size_t i = 0; i < list.size(); ++i) {
    records[i] = list[i].ReleaseToHost();
  }
  *array = records;
  *count = static_cast<unsigned int>(list.size());
  return result;
}

// After a successful operation, hands a heap copy of `text` to the host.
inline PVR_ERROR HandOverText(PVR_ERROR result, const std::string& text, char** out) {
  if (result == PVR_ERROR_NONE) {
    *out = heap_text::Copy(text);
  }
  return result;
}

}  // namespace mivu::addon::pvr_trampolines
