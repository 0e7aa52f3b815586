#pragma once

// Deep copy and release of the custom setting definitions a timer type
// carries. The add-ons never fill them; the binding copies and releases them
// with the timer types that hold them.

#include "mivu/c-api/pvr_settings.h"

namespace mivu::addon {

class PVRSettingDefinition {
 public:
  // `target` holds the bytes of `source`; its name and both definitions (with
  // their entry lists and texts) become new copies. Null stays null.
  static void AllocResources(const PVR_SETTING_DEFINITION* source, PVR_SETTING_DEFINITION* target);
  // Releases the name and both definitions with their entries; the definition
  // records are deleted and their pointers zeroed.
  static void FreeResources(PVR_SETTING_DEFINITION* record);
};

class PVRStringSettingDefinition {
 public:
  static void AllocResources(const PVR_STRING_SETTING_DEFINITION* source,
                             PVR_STRING_SETTING_DEFINITION* target);
  static void FreeResources(PVR_STRING_SETTING_DEFINITION* record);
};

}  // namespace mivu::addon
