#pragma once

// Wrappers of the timer and timer-type records.

#include <cstdint>
#include <string>

#include "mivu/c-api/pvr_timers.h"
#include "mivu/pvr/HeapText.h"
#include "mivu/pvr/StructHdl.h"

namespace mivu::addon {

// One timer or series rule. Default: channel -1 (any channel) and the
// reserved fields the record names at -1, everything else 0 or empty.
class PVRTimer : public DynamicCStructHdl<PVRTimer, PVR_TIMER> {
 public:
  using DynamicCStructHdl::DynamicCStructHdl;
  PVRTimer();

  uint32_t GetClientIndex() const { return m_cStructure->client_index; }
  void SetClientIndex(uint32_t value) { m_cStructure->client_index = value; }
  // The series rule the timer belongs to, 0 for none.
  uint32_t GetParentClientIndex() const { return m_cStructure->parent_client_index; }
  void SetParentClientIndex(uint32_t value) { m_cStructure->parent_client_index = value; }
  // -1 for any channel.
  int GetClientChannelUid() const { return m_cStructure->client_channel_uid; }
  void SetClientChannelUid(int value) { m_cStructure->client_channel_uid = value; }
  // Seconds since 1970 UTC.
  int64_t GetStartTime() const { return m_cStructure->start_time; }
  void SetStartTime(int64_t value) { m_cStructure->start_time = value; }
  int64_t GetEndTime() const { return m_cStructure->end_time; }
  void SetEndTime(int64_t value) { m_cStructure->end_time = value; }
  uint32_t GetState() const { return m_cStructure->state; }
  void SetState(uint32_t value) { m_cStructure->state = value; }
  uint32_t GetTimerType() const { return m_cStructure->timer_type; }
  void SetTimerType(uint32_t value) { m_cStructure->timer_type = value; }
  // The title; empty when the timer has none.
  std::string GetTitle() const { return heap_text::Read(m_cStructure->title); }
  void SetTitle(const std::string& value) { heap_text::Replace(m_cStructure->title, value); }
  std::string GetSummary() const { return heap_text::Read(m_cStructure->summary); }
  void SetSummary(const std::string& value) { heap_text::Replace(m_cStructure->summary, value); }
  // Day bits of a series rule: 1 Monday ... 64 Sunday.
  uint32_t GetWeekDays() const { return m_cStructure->week_days; }
  void SetWeekDays(uint32_t value) { m_cStructure->week_days = value; }
  uint32_t GetPreventDuplicateEpisodes() const { return m_cStructure->prevent_duplicate_episodes; }
  void SetPreventDuplicateEpisodes(uint32_t value) {
    m_cStructure->prevent_duplicate_episodes = value;
  }
  uint32_t GetEPGUid() const { return m_cStructure->epg_uid; }
  void SetEPGUid(uint32_t value) { m_cStructure->epg_uid = value; }
  // Minutes.
  uint32_t GetMarginStart() const { return m_cStructure->margin_start; }
  void SetMarginStart(uint32_t value) { m_cStructure->margin_start = value; }
  uint32_t GetMarginEnd() const { return m_cStructure->margin_end; }
  void SetMarginEnd(uint32_t value) { m_cStructure->margin_end = value; }

  // Texts and the custom values are deep-copied; the copy always gets an
  // array of its own, also for no values. A count above 0 with a null array
  // is copied as no values.
  static void AllocResources(const PVR_TIMER* source, PVR_TIMER* target);
  // Releases the texts, each custom value's text and the array; pointer and
  // count zeroed.
  static void FreeResources(PVR_TIMER* record);
};

// One kind of timer the add-on can create. The add-ons set only the id, the
// attribute bits and the description; the value lists stay empty with
// defaults -1.
class PVRTimerType : public DynamicCStructHdl<PVRTimerType, PVR_TIMER_TYPE> {
 public:
  using DynamicCStructHdl::DynamicCStructHdl;
  PVRTimerType();

  uint32_t GetId() const { return m_cStructure->id; }
  void SetId(uint32_t value) { m_cStructure->id = value; }
  uint64_t GetAttributes() const { return m_cStructure->attributes; }
  void SetAttributes(uint64_t value) { m_cStructure->attributes = value; }
  std::string GetDescription() const { return heap_text::Read(m_cStructure->description); }
  void SetDescription(const std::string& value) {
    heap_text::Replace(m_cStructure->description, value);
  }

  // The description, the value lists with their texts and the setting
  // definitions are deep-copied; a list whose count is 0 is not copied and
  // keeps no array.
  static void AllocResources(const PVR_TIMER_TYPE* source, PVR_TIMER_TYPE* target);
  // Releases all of them; pointers and counts zeroed.
  static void FreeResources(PVR_TIMER_TYPE* record);
};

}  // namespace mivu::addon
