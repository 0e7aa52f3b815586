/*
 * Builds, copies and frees timers and timer types, including the nested custom values and custom
 * settings. Texts of a timer and integer lists of a timer type are driven by tables of member
 * pointers, shared by copying and freeing, while the nested arrays are walked by hand. Freeing
 * goes from the inside out, and the counts stored in the record decide how many entries are
 * visited, so count and array must agree.
 */
#include "TextFields.h"
#include "ValueLists.h"
#include "mivu/pvr/SettingDefinitions.h"
#include "mivu/pvr/Timers.h"

namespace mivu::addon {
namespace {

constexpr std::array<char * PVR_TIMER::*, 5> kTimerTexts = {
    &PVR_TIMER::title, &PVR_TIMER::epg_search_string, &PVR_TIMER::directory, &PVR_TIMER::summary,
    &PVR_TIMER::series_link};

// The five flat (count, list, default) triples of a timer type.
struct IntValueList {
  uint32_t PVR_TIMER_TYPE::*count;
  PVR_ATTRIBUTE_INT_VALUE* PVR_TIMER_TYPE::*values;
  int32_t PVR_TIMER_TYPE::*default_value;
};
constexpr std::array<IntValueList, 5> kTimerTypeLists = {{
    {&PVR_TIMER_TYPE::priorities_count, &PVR_TIMER_TYPE::priorities,
     &PVR_TIMER_TYPE::priorities_default},
    {&PVR_TIMER_TYPE::lifetimes_count, &PVR_TIMER_TYPE::lifetimes,
     &PVR_TIMER_TYPE::lifetimes_default},
    {&PVR_TIMER_TYPE::max_recordings_count, &PVR_TIMER_TYPE::max_recordings,
     &PVR_TIMER_TYPE::max_recordings_default},
    {&PVR_TIMER_TYPE::prevent_duplicate_episodes_count, &PVR_TIMER_TYPE::prevent_duplicate_episodes,
     &PVR_TIMER_TYPE::prevent_duplicate_episodes_default},
    {&PVR_TIMER_TYPE::recording_groups_count, &PVR_TIMER_TYPE::recording_groups,
     &PVR_TIMER_TYPE::recording_groups_default},
}};

PVR_SETTING_DEFINITION* CopySettingDefinition(const PVR_SETTING_DEFINITION* source) {
  if (source == nullptr) {
    return nullptr;
  }
  // The struct copy still points at the source's name and parts. AllocResources replaces those
  // pointers, so the copy must not be used or freed before that call.
  auto* copy = new PVR_SETTING_DEFINITION(*source);
  PVRSettingDefinition::AllocResources(source, copy);
  return copy;
}

}  // namespace

PVRTimer::PVRTimer() {
  PVR_TIMER& record = *m_cStructure;
  for (int32_t* field : {&record.client_channel_uid, &record.priority, &record.lifetime,
                         &record.max_recordings, &record.genre_type, &record.genre_sub_type}) {
    *field = -1;
  }
}

void PVRTimer::AllocResources(const PVR_TIMER* source, PVR_TIMER* target) {
  text_fields::Copy(kTimerTexts, source, target);
  // A host timer may claim values without passing an array: copied as none.
  const uint32_t count = source->custom_values != nullptr ? source->custom_values_count : 0;
  target->custom_values_count = count;
  // A count of 0 still gives an array, empty but not null, and FreeResources deletes it like any
  // other.
  target->custom_values = new PVR_SETTING_KEY_VALUE_PAIR[count]();
  for (uint32_t i = 0; i < count; ++i) {
    target->custom_values[i].key = source->custom_values[i].key;
    target->custom_values[i].int_value = source->custom_values[i].int_value;
    // A pair that carries no text keeps a null here, distinct from an empty text.
    target->custom_values[i].string_value =
        heap_text::CopyOrNull(source->custom_values[i].string_value);
  }
}

void PVRTimer::FreeResources(PVR_TIMER* record) {
  text_fields::Release(kTimerTexts, record);
  if (record->custom_values != nullptr) {
    for (uint32_t i = 0; i < record->custom_values_count; ++i) {
      delete[] record->custom_values[i].string_value;
    }
    delete[] record->custom_values;
  }
  record->custom_values = nullptr;
  record->custom_values_count = 0;
}

PVRTimerType::PVRTimerType() {
  for (const IntValueList& list : kTimerTypeLists) {
    // The table row supplies the member pointer, so a further list gets its -1, its copy and its
    // release by adding one row.
    m_cStructure->*list.default_value = -1;
  }
}

void PVRTimerType::AllocResources(const PVR_TIMER_TYPE* source, PVR_TIMER_TYPE* target) {
  target->description = heap_text::CopyOrNull(source->description);
  for (const IntValueList& list : kTimerTypeLists) {
    value_lists::CopyIntValues(source->*list.values, target->*list.values, target->*list.count);
  }
  target->custom_settings = nullptr;
  // A null array with a count of 3 and an array with a count of 0 both end as null and 0 in the
  // copy.
  if (source->custom_settings == nullptr || source->custom_settings_count == 0) {
    target->custom_settings_count = 0;
    return;
  }
  // The count is not written on this path: it must already have come over with the target's plain
  // members, because FreeResources loops up to it.
  target->custom_settings = new PVR_SETTING_DEFINITION*[source->custom_settings_count]();
  for (uint32_t i = 0; i < source->custom_settings_count; ++i) {
    target->custom_settings[i] = CopySettingDefinition(source->custom_settings[i]);
  }
}

void PVRTimerType::FreeResources(PVR_TIMER_TYPE* record) {
  heap_text::Release(record->description);
  for (const IntValueList& list : kTimerTypeLists) {
    value_lists::FreeIntValues(record->*list.values, record->*list.count);
  }
  if (record->custom_settings != nullptr) {
    for (uint32_t i = 0; i < record->custom_settings_count; ++i) {
      // An entry may be null, as CopySettingDefinition passes null entries on.
      if (record->custom_settings[i] != nullptr) {
        PVRSettingDefinition::FreeResources(record->custom_settings[i]);
        delete record->custom_settings[i];
      }
    }
    delete[] record->custom_settings;
  }
  record->custom_settings = nullptr;
  record->custom_settings_count = 0;
}

}  // namespace mivu::addon
