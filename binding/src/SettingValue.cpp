#include "mivu/SettingValue.h"

#include <charconv>

namespace mivu::addon {

CSettingValue CSettingValue::FromBool(bool value) { return CSettingValue(value ? "1" : "0"); }

CSettingValue CSettingValue::FromInt(int value) { return CSettingValue(std::to_string(value)); }

CSettingValue CSettingValue::FromFloat(float value) {
  // to_chars ignores the process locale, unlike printf: a German locale must
  // not turn 1.5 into "1,500000".
  char text[64];
  const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) {
    return CSettingValue("");
  }
  return CSettingValue(std::string(text, result.ptr));
}

}  // namespace mivu::addon
