/*
 * Gives the host records that no longer depend on the add-on's memory. Each DeepCopyInto takes a
 * record that is already a flat copy and replaces its pointers, in place, with pointers to copies
 * held by the arena; plain numbers stay as they are. The record must therefore be the host's own,
 * since the add-on's struct would otherwise be altered, and its pointers are good only as long as
 * the arena's storage.
 */
#include "mivuhost/PvrRecordCopy.h"

#include <array>

namespace mivu::host {
namespace {

// The fields are pointers to members, so one loop serves every record type. The old pointer is
// overwritten but not freed, as the text belongs to the source. A null text stays null.
template <class Record, size_t N>
void CopyTexts(Record& record, PvrArena& arena, const std::array<char * Record::*, N>& fields) {
  for (char* Record::*field : fields) {
    record.*field = arena.Text(record.*field);
  }
}

// Array copies the elements flat, so each description still points at the source's text until the
// loop replaces it. With a count of 3, one array and up to three texts are copied. The loop is
// skipped when Array gives null.
PVR_ATTRIBUTE_INT_VALUE* CopyIntValues(const PVR_ATTRIBUTE_INT_VALUE* values, uint32_t count,
                                       PvrArena& arena) {
  PVR_ATTRIBUTE_INT_VALUE* copy = arena.Array(values, count);
  for (uint32_t i = 0; copy != nullptr && i < count; ++i) {
    copy[i].description = arena.Text(copy[i].description);
  }
  return copy;
}

PVR_SETTING_DEFINITION* CopySettingDefinition(const PVR_SETTING_DEFINITION* source,
                                              PvrArena& arena) {
  PVR_SETTING_DEFINITION* copy = arena.Array(source, 1);
  if (copy == nullptr) {
    return nullptr;
  }
  copy->name = arena.Text(copy->name);
  // The nested definition is copied before its values are touched: after the flat copy above, the
  // pointer still leads to the source's struct, and writing through it would change that struct.
  if (copy->int_definition != nullptr) {
    copy->int_definition = arena.Array(copy->int_definition, 1);
    copy->int_definition->values =
        CopyIntValues(copy->int_definition->values, copy->int_definition->values_count, arena);
  }
  if (copy->string_definition != nullptr) {
    PVR_STRING_SETTING_DEFINITION* text = arena.Array(copy->string_definition, 1);
    text->default_value = arena.Text(text->default_value);
    text->values = arena.Array(text->values, text->values_count);
    for (uint32_t i = 0; text->values != nullptr && i < text->values_count; ++i) {
      text->values[i].value = arena.Text(text->values[i].value);
      text->values[i].description = arena.Text(text->values[i].description);
    }
    // Stored last, once the new definition and its texts are complete; until then copy still
    // points at the source's definition.
    copy->string_definition = text;
  }
  return copy;
}

}  // namespace

// Null and empty stay distinct: null gives null, while "" gives a one-byte copy. The extra 1
// carries the closing zero, so "abc" takes 4 bytes. The text must be zero-terminated, as strlen
// looks for its end.
char* PvrArena::Text(const char* text) {
  if (text == nullptr) {
    return nullptr;
  }
  return Array(text, std::strlen(text) + 1);
}

void DeepCopyInto(PVR_ADDON_CAPABILITIES& record, PvrArena& arena) {
  record.recordings_lifetime_values = CopyIntValues(record.recordings_lifetime_values,
                                                    record.recordings_lifetime_values_count, arena);
}

// The list has to name each text pointer of the struct. One left out would still compile but keep
// pointing at the source's memory. The same holds for the other lists below.
void DeepCopyInto(PVR_CHANNEL& record, PvrArena& arena) {
  CopyTexts(
      record, arena,
      std::array{&PVR_CHANNEL::channel_name, &PVR_CHANNEL::mime_type, &PVR_CHANNEL::icon_path});
}

void DeepCopyInto(PVR_CHANNEL_GROUP& record, PvrArena& arena) {
  CopyTexts(record, arena, std::array{&PVR_CHANNEL_GROUP::group_name});
}

void DeepCopyInto(PVR_CHANNEL_GROUP_MEMBER& record, PvrArena& arena) {
  CopyTexts(record, arena, std::array{&PVR_CHANNEL_GROUP_MEMBER::group_name});
}

void DeepCopyInto(PVR_SIGNAL_STATUS& record, PvrArena& arena) {
  CopyTexts(record, arena,
            std::array{&PVR_SIGNAL_STATUS::adapter_name, &PVR_SIGNAL_STATUS::adapter_status,
                       &PVR_SIGNAL_STATUS::service_name, &PVR_SIGNAL_STATUS::provider_name,
                       &PVR_SIGNAL_STATUS::mux_name});
}

void DeepCopyInto(PVR_DESCRAMBLE_INFO& record, PvrArena& arena) {
  CopyTexts(record, arena,
            std::array{&PVR_DESCRAMBLE_INFO::card_system, &PVR_DESCRAMBLE_INFO::reader,
                       &PVR_DESCRAMBLE_INFO::from, &PVR_DESCRAMBLE_INFO::protocol});
}

void DeepCopyInto(EPG_TAG& record, PvrArena& arena) {
  CopyTexts(record, arena,
            std::array{&EPG_TAG::title, &EPG_TAG::original_title, &EPG_TAG::episode_name,
                       &EPG_TAG::plot_outline, &EPG_TAG::plot, &EPG_TAG::cast, &EPG_TAG::director,
                       &EPG_TAG::writer, &EPG_TAG::imdb_number, &EPG_TAG::series_link,
                       &EPG_TAG::icon_path, &EPG_TAG::genre_description, &EPG_TAG::first_aired,
                       &EPG_TAG::parental_rating_code, &EPG_TAG::parental_rating_icon,
                       &EPG_TAG::parental_rating_source, &EPG_TAG::title_extra_info});
}

void DeepCopyInto(PVR_RECORDING& record, PvrArena& arena) {
  CopyTexts(record, arena,
            std::array{&PVR_RECORDING::recording_id, &PVR_RECORDING::title,
                       &PVR_RECORDING::title_extra_info, &PVR_RECORDING::episode_name,
                       &PVR_RECORDING::series_name, &PVR_RECORDING::directory, &PVR_RECORDING::plot,
                       &PVR_RECORDING::genre_description, &PVR_RECORDING::channel_name,
                       &PVR_RECORDING::icon_path, &PVR_RECORDING::thumbnail_path,
                       &PVR_RECORDING::fanart_path, &PVR_RECORDING::first_aired,
                       &PVR_RECORDING::parental_rating_code, &PVR_RECORDING::parental_rating_icon,
                       &PVR_RECORDING::parental_rating_source, &PVR_RECORDING::provider_name});
}

void DeepCopyInto(PVR_TIMER& record, PvrArena& arena) {
  CopyTexts(record, arena,
            std::array{&PVR_TIMER::title, &PVR_TIMER::epg_search_string, &PVR_TIMER::directory,
                       &PVR_TIMER::summary, &PVR_TIMER::series_link});
  // A null array may come with a count that is not 0. Clearing the count keeps the pair consistent
  // for later readers: null with a count of 4 becomes null with 0.
  if (record.custom_values == nullptr) {
    record.custom_values_count = 0;
  }
  record.custom_values = arena.Array(record.custom_values, record.custom_values_count);
  for (uint32_t i = 0; record.custom_values != nullptr && i < record.custom_values_count; ++i) {
    record.custom_values[i].string_value = arena.Text(record.custom_values[i].string_value);
  }
}

void DeepCopyInto(PVR_TIMER_TYPE& record, PvrArena& arena) {
  record.description = arena.Text(record.description);
  record.priorities = CopyIntValues(record.priorities, record.priorities_count, arena);
  record.lifetimes = CopyIntValues(record.lifetimes, record.lifetimes_count, arena);
  record.max_recordings = CopyIntValues(record.max_recordings, record.max_recordings_count, arena);
  record.prevent_duplicate_episodes = CopyIntValues(record.prevent_duplicate_episodes,
                                                    record.prevent_duplicate_episodes_count, arena);
  record.recording_groups =
      CopyIntValues(record.recording_groups, record.recording_groups_count, arena);
  // custom_settings is an array of pointers, so it takes two steps: Array copies the pointers,
  // which still lead to the source's definitions, and the loop then replaces each with a copy of
  // the definition it points at. Copying the first level alone would leave the record tied to the
  // source.
  PVR_SETTING_DEFINITION** settings =
      arena.Array(record.custom_settings, record.custom_settings_count);
  for (uint32_t i = 0; settings != nullptr && i < record.custom_settings_count; ++i) {
    settings[i] = CopySettingDefinition(settings[i], arena);
  }
  record.custom_settings = settings;
}

void DeepCopyInto(PVR_NAMED_VALUE& record, PvrArena& arena) {
  CopyTexts(record, arena, std::array{&PVR_NAMED_VALUE::name, &PVR_NAMED_VALUE::value});
}

}  // namespace mivu::host
