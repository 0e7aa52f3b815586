/*
 * Copies and frees setting definitions with everything they point to. A definition can hold an
 * integer part, a string part, both or neither, and each part owns its list of values. The string
 * part has its own pair of methods, which the outer pair calls, so a change to its fields stays in
 * one place.
 */
#include "mivu/pvr/SettingDefinitions.h"

#include "ValueLists.h"
#include "mivu/pvr/HeapText.h"

namespace mivu::addon {

void PVRSettingDefinition::AllocResources(const PVR_SETTING_DEFINITION* source,
                                          PVR_SETTING_DEFINITION* target) {
  target->name = heap_text::CopyOrNull(source->name);
  target->int_definition = nullptr;
  if (source->int_definition != nullptr) {
    // The struct copy brings the plain members over, but also the source's list pointer.
    // CopyIntValues must follow to give the copy its own list, otherwise both records would free
    // the same one.
    target->int_definition = new PVR_INT_SETTING_DEFINITION(*source->int_definition);
    value_lists::CopyIntValues(source->int_definition->values, target->int_definition->values,
                               target->int_definition->values_count);
  }
  target->string_definition = nullptr;
  if (source->string_definition != nullptr) {
    target->string_definition = new PVR_STRING_SETTING_DEFINITION(*source->string_definition);
    PVRStringSettingDefinition::AllocResources(source->string_definition,
                                               target->string_definition);
  }
}

void PVRSettingDefinition::FreeResources(PVR_SETTING_DEFINITION* record) {
  heap_text::Release(record->name);
  if (record->int_definition != nullptr) {
    value_lists::FreeIntValues(record->int_definition->values,
                               record->int_definition->values_count);
    // The list goes first, since the struct about to be deleted holds the record's pointer to it.
    delete record->int_definition;
    record->int_definition = nullptr;
  }
  if (record->string_definition != nullptr) {
    PVRStringSettingDefinition::FreeResources(record->string_definition);
    delete record->string_definition;
    record->string_definition = nullptr;
  }
}

void PVRStringSettingDefinition::AllocResources(const PVR_STRING_SETTING_DEFINITION* source,
                                                PVR_STRING_SETTING_DEFINITION* target) {
  value_lists::CopyStringValues(source->values, target->values, target->values_count);
  target->default_value = heap_text::CopyOrNull(source->default_value);
}

void PVRStringSettingDefinition::FreeResources(PVR_STRING_SETTING_DEFINITION* record) {
  value_lists::FreeStringValues(record->values, record->values_count);
  heap_text::Release(record->default_value);
}

}  // namespace mivu::addon
