#pragma once

#include <string>
#include <utility>

namespace mivu::addon {

// One changed setting value as the host delivered it, held as text: booleans
// as "1" or "0", integers in decimal, floating-point values in fixed notation
// with six decimals (independent of the process locale). Callers compare or
// convert the text themselves.
class CSettingValue {
 public:
  explicit CSettingValue(std::string text) : m_text(std::move(text)) {}

  static CSettingValue FromBool(bool value);
  static CSettingValue FromInt(int value);
  static CSettingValue FromFloat(float value);

  const std::string& GetText() const { return m_text; }

 private:
  std::string m_text;
};

}  // namespace mivu::addon
