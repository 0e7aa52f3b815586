/*
 * Gives capability and stream property records their own heap memory and releases it again, and
 * converts the fixed-size language code to and from std::string. Each AllocResources is paired
 * with a FreeResources over the same fields, so a pointer added to one must be added to the other.
 */
#include <algorithm>

#include "TextFields.h"
#include "ValueLists.h"
#include "mivu/pvr/General.h"
#include "mivu/pvr/Stream.h"

namespace mivu::addon {
namespace {

constexpr std::array<char * PVR_NAMED_VALUE::*, 2> kNamedValueTexts = {&PVR_NAMED_VALUE::name,
                                                                       &PVR_NAMED_VALUE::value};

}  // namespace

void PVRCapabilities::AllocResources(const PVR_ADDON_CAPABILITIES* source,
                                     PVR_ADDON_CAPABILITIES* target) {
  value_lists::CopyIntValues(source->recordings_lifetime_values, target->recordings_lifetime_values,
                             target->recordings_lifetime_values_count);
}

void PVRCapabilities::FreeResources(PVR_ADDON_CAPABILITIES* record) {
  value_lists::FreeIntValues(record->recordings_lifetime_values,
                             record->recordings_lifetime_values_count);
}

PVRStreamProperty::PVRStreamProperty(const std::string& name, const std::string& value) {
  m_cStructure->name = heap_text::Copy(name);
  m_cStructure->value = heap_text::Copy(value);
}

void PVRStreamProperty::AllocResources(const PVR_NAMED_VALUE* source, PVR_NAMED_VALUE* target) {
  text_fields::Copy(kNamedValueTexts, source, target);
}

void PVRStreamProperty::FreeResources(PVR_NAMED_VALUE* record) {
  text_fields::Release(kNamedValueTexts, record);
}

std::string PVRStreamProperties::GetLanguage() const {
  const char* language = m_cStructure->language;
  // The search stops after three characters, so a code that fills them all is read without needing
  // a terminator.
  return std::string(language, std::find(language, language + 3, '\0'));
}

void PVRStreamProperties::SetLanguage(const std::string& value) {
  char* language = m_cStructure->language;
  // Clearing all four bytes first leaves no rest of a longer code and keeps the last byte a
  // terminator: "engl" is stored as eng, "de" as de and two zeros.
  std::fill(language, language + 4, '\0');
  std::copy_n(value.begin(), std::min<size_t>(value.size(), 3), language);
}

}  // namespace mivu::addon
