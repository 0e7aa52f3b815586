#pragma once

// The host's own copies of PVR records the add-on transferred or returned:
// the record's bytes with every text, array and definition it points to
// copied into storage the copy owns, so that the add-on may free its record
// at once.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mivu/c-api/pvr.h"

namespace mivu::host {

// Owns the texts and arrays of one record copy. What it hands out keeps its
// address until the arena is destroyed.
class PvrArena {
 public:
  // A copy of `text`; null stays null.
  char* Text(const char* text);
  // A copy of `count` entries of `source`; null or no entries give null.
  template <class T>
  T* Array(const T* source, size_t count) {
    if (source == nullptr || count == 0) {
      return nullptr;
    }
    auto block = std::make_unique<std::byte[]>(sizeof(T) * count);
    T* copy = reinterpret_cast<T*>(block.get());
    std::memcpy(copy, source, sizeof(T) * count);
    m_blocks.push_back(std::move(block));
    return copy;
  }

 private:
  std::vector<std::unique_ptr<std::byte[]>> m_blocks;
};

// Replace the pointers of a byte copy (still the add-on's) by arena copies.
void DeepCopyInto(PVR_ADDON_CAPABILITIES& record, PvrArena& arena);
void DeepCopyInto(PVR_CHANNEL& record, PvrArena& arena);
void DeepCopyInto(PVR_CHANNEL_GROUP& record, PvrArena& arena);
void DeepCopyInto(PVR_CHANNEL_GROUP_MEMBER& record, PvrArena& arena);
void DeepCopyInto(PVR_SIGNAL_STATUS& record, PvrArena& arena);
void DeepCopyInto(PVR_DESCRAMBLE_INFO& record, PvrArena& arena);
void DeepCopyInto(EPG_TAG& record, PvrArena& arena);
void DeepCopyInto(PVR_RECORDING& record, PvrArena& arena);
void DeepCopyInto(PVR_TIMER& record, PvrArena& arena);
void DeepCopyInto(PVR_TIMER_TYPE& record, PvrArena& arena);
void DeepCopyInto(PVR_NAMED_VALUE& record, PvrArena& arena);

// A deep copy of one record, owned by the host. Movable, not copyable.
template <class Record>
class PvrRecordCopy {
 public:
  PvrRecordCopy() : m_record{}, m_arena(std::make_unique<PvrArena>()) {}
  explicit PvrRecordCopy(const Record& source) : PvrRecordCopy() {
    std::memcpy(&m_record, &source, sizeof(Record));
    DeepCopyInto(m_record, *m_arena);
  }

  const Record& Get() const { return m_record; }
  const Record* operator->() const { return &m_record; }

 private:
  Record m_record;
  std::unique_ptr<PvrArena> m_arena;
};

template <class Record>
using PvrRecordCopies = std::vector<PvrRecordCopy<Record>>;

// A record text as std::string; empty for null.
inline std::string PvrText(const char* text) { return text != nullptr ? text : ""; }

}  // namespace mivu::host
