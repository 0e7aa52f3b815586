#pragma once

// Copy and release of a record's heap texts, given the list of its text
// fields, so that each record names its texts once.

#include <array>
#include <cstddef>

#include "mivu/pvr/HeapText.h"

namespace mivu::addon::text_fields {

template <class Record, std::size_t N>
void Copy(const std::array<char * Record::*, N>& fields, const Record* source, Record* target) {
  for (char* Record::*field : fields) {
    target->*field = heap_text::CopyOrNull(source->*field);
  }
}

template <class Record, std::size_t N>
void Release(const std::array<char * Record::*, N>& fields, Record* record) {
  for (char* Record::*field : fields) {
    heap_text::Release(record->*field);
  }
}

}  // namespace mivu::addon::text_fields
