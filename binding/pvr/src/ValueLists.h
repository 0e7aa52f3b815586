#pragma once

// Deep copy and release of the (value, text) lists that capability records,
// timer types and setting definitions hold.

#include <cstdint>

#include "mivu/c-api/pvr_general.h"
#include "mivu/c-api/pvr_settings.h"

namespace mivu::addon::value_lists {

// Replaces `values` (which aliases the source's list after a byte copy) by a
// new copy of `count` entries of `source` with their texts. A count of 0 or a
// null source leaves no list: null and count 0.
void CopyIntValues(const PVR_ATTRIBUTE_INT_VALUE* source, PVR_ATTRIBUTE_INT_VALUE*& values,
                   uint32_t& count);
void CopyStringValues(const PVR_ATTRIBUTE_STRING_VALUE* source, PVR_ATTRIBUTE_STRING_VALUE*& values,
                      uint32_t& count);

// Releases the list with its texts; pointer and count zeroed.
void FreeIntValues(PVR_ATTRIBUTE_INT_VALUE*& values, uint32_t& count);
void FreeStringValues(PVR_ATTRIBUTE_STRING_VALUE*& values, uint32_t& count);

}  // namespace mivu::addon::value_lists
