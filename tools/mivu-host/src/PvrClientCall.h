#pragma once

// Shared steps of the host's PVR calls: the refusal check, and taking over
// what the add-on returned (copy, then hand back to its free function).

#include <string>
#include <vector>

#include "PvrResultHandle.h"
#include "mivuhost/PvrClient.h"

namespace mivu::host {

template <class Result, class Call>
Result PvrClient::Run(const char* what, Result refused, Call&& call) {
  if (!MayCall(what)) {
    return refused;
  }
  return call();
}

namespace pvr_client {

// Copies a returned text on success and hands it back to the add-on.
inline PVR_ERROR TakeText(const AddonInstance_PVR* record, PVR_ERROR result, char* text,
                          std::string& out) {
  if (text != nullptr) {
    if (result == PVR_ERROR_NONE) {
      out = text;
    }
    record->to_addon->free_string(record, text);
  }
  return result;
}

// Copies the returned array's records on success and hands the array back to
// the add-on's free function.
template <class Record, class Free>
PVR_ERROR TakeArray(const AddonInstance_PVR* record, PVR_ERROR result, Record** array,
                    unsigned int count, PvrRecordCopies<Record>& out, Free free) {
  if (array == nullptr) {
    return result;
  }
  if (result == PVR_ERROR_NONE) {
    out.clear();
    for (unsigned int i = 0; i < count; ++i) {
      if (array[i] != nullptr) {
        out.emplace_back(*array[i]);
      }
    }
  }
  free(record, array, count);
  return result;
}

// Copies a returned cut list on success and hands it back to the add-on.
inline PVR_ERROR TakeEdl(const AddonInstance_PVR* record, PVR_ERROR result, PVR_EDL_ENTRY** array,
                         unsigned int count, std::vector<PVR_EDL_ENTRY>& edl) {
  if (array == nullptr) {
    return result;
  }
  if (result == PVR_ERROR_NONE) {
    edl.clear();
    for (unsigned int i = 0; i < count; ++i) {
      if (array[i] != nullptr) {
        edl.push_back(*array[i]);
      }
    }
  }
  record->to_addon->free_edl_entries(record, array, count);
  return result;
}

}  // namespace pvr_client
}  // namespace mivu::host
