/*
 * Builds lists that own their texts and takes them apart again. Arrays and texts are released with
 * delete[], so each must have been made with new[]. Releasing clears pointer and count, so a
 * second release of the same list does nothing.
 */
#include "ValueLists.h"

#include "mivu/pvr/HeapText.h"

namespace mivu::addon::value_lists {

void CopyIntValues(const PVR_ATTRIBUTE_INT_VALUE* source, PVR_ATTRIBUTE_INT_VALUE*& values,
                   uint32_t& count) {
  values = nullptr;
  if (source == nullptr || count == 0) {
    // A null source with count 3 ends as count 0, so no reader walks a null list.
    count = 0;
    return;
  }
  // The trailing () zeroes the entries, so every text pointer starts as null.
  values = new PVR_ATTRIBUTE_INT_VALUE[count]();
  for (uint32_t i = 0; i < count; ++i) {
    values[i].value = source[i].value;
    values[i].description = heap_text::CopyOrNull(source[i].description);
  }
}

void CopyStringValues(const PVR_ATTRIBUTE_STRING_VALUE* source, PVR_ATTRIBUTE_STRING_VALUE*& values,
                      uint32_t& count) {
  values = nullptr;
  if (source == nullptr || count == 0) {
    count = 0;
    return;
  }
  values = new PVR_ATTRIBUTE_STRING_VALUE[count]();
  for (uint32_t i = 0; i < count; ++i) {
    values[i].value = heap_text::CopyOrNull(source[i].value);
    values[i].description = heap_text::CopyOrNull(source[i].description);
  }
}

void FreeIntValues(PVR_ATTRIBUTE_INT_VALUE*& values, uint32_t& count) {
  if (values != nullptr) {
    for (uint32_t i = 0; i < count; ++i) {
      delete[] values[i].description;
    }
    delete[] values;
  }
  values = nullptr;
  count = 0;
}

void FreeStringValues(PVR_ATTRIBUTE_STRING_VALUE*& values, uint32_t& count) {
  if (values != nullptr) {
    for (uint32_t i = 0; i < count; ++i) {
      delete[] values[i].value;
      delete[] values[i].description;
    }
    delete[] values;
  }
  values = nullptr;
  count = 0;
}

}  // namespace mivu::addon::value_lists
